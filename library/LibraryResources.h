#pragma once
// The resource table compiled into Velmora1.ocx (generated at build time by
// velmora-rc from resources/toolbox.bmp and resources/version.json).
#include <cstddef>
#include <cstdint>

namespace velmora::library {

extern const uint8_t ResourceTable[];
extern const size_t ResourceTableSize;

}  // namespace velmora::library
