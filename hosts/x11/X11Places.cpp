/*
 * Builds an X11Site from a control design, under the stored parent and position, and hands its
 * ownership to the caller.
 */
#include <velmora1/x11/X11Places.h>

#include "hosts/x11/X11Site.h"

namespace velmora::x11 {

std::unique_ptr<host::ControlPlace> X11Places::CreatePlace(const host::ControlDesign& design, int32_t clientWidthPx,
                                                           int32_t clientHeightPx) {
    return std::make_unique<X11Site>(host_, parent_, x_, y_, design, clientWidthPx, clientHeightPx);
}

}  // namespace velmora::x11
