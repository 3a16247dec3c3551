#pragma once
// What Velmora1.ocx tells the host runtime about itself.
#include <cstdint>

#include <velmora1/runtime/Registration.h>

namespace velmora::library {

inline constexpr const char* ProgId = "Velmora1.ctlScrollbar";
inline constexpr const char* ThreadingModel = "Apartment";
constexpr uint32_t ToolboxBitmapId = 30000;

// Recompose on resize, can't link inside, inside out, activate when visible,
// set client site first: a windowed control that is active as soon as it shows.
constexpr uint32_t ControlMiscStatus = runtime::MiscStatus::RecomposeOnResize |
                                       runtime::MiscStatus::CantLinkInside | runtime::MiscStatus::InsideOut |
                                       runtime::MiscStatus::ActivateWhenVisible |
                                       runtime::MiscStatus::SetClientSiteFirst;
static_assert(ControlMiscStatus == 0x20191);

// The library's description, with its own path filled in on first use.
const runtime::LibraryRegistration& Registration();

}  // namespace velmora::library
