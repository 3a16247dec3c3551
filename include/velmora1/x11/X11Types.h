#pragma once
// Xlib's handle types without Xlib's macros: Xlib.h defines True, False,
// None, Status and Bool, which would collide with the host's own names, so
// only the .cpp files of this host include it (last, after our headers).
struct _XDisplay;
union _XEvent;

namespace velmora::x11 {

using XDisplay = ::_XDisplay;
using XEventRef = ::_XEvent;
using XWindowId = unsigned long;  // an X resource id; it fits 29 bits

}  // namespace velmora::x11
