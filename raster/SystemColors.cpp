/*
 * Ends a failed colour lookup by throwing a host error whose text gives the refused colour in
 * decimal.
 */
#include "raster/SystemColors.h"

#include <string>

#include <velmora1/host/HostError.h>

namespace velmora::raster {

namespace detail {

void RefuseOleColor(host::OleColor color) {
    throw host::HostError(host::ErrorNumber::InvalidPropertyValue,
                          "Invalid property value: colour " + std::to_string(color));
}

}  // namespace detail

}  // namespace velmora::raster
