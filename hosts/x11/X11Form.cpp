/*
 * Puts up a fixed-size top-level window and turns its events into calls on the host. The
 * constructor creates the window and listens for its events but leaves it unmapped until Show. A
 * close request or the window's destruction quits the host's loop.
 */
#include <velmora1/x11/X11Form.h>

#include <chrono>

#include "raster/SystemColors.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace velmora::x11 {

X11Form::X11Form(X11Host& host, int32_t x, int32_t y, int32_t width, int32_t height, const std::string& title)
    : host_(host) {
    XDisplay* d = host_.Display();
    XSetWindowAttributes attributes{};
    attributes.background_pixel = raster::ResolveOleColor(host::SystemColor(raster::SystemColorIndex::ButtonFace));
    attributes.event_mask = ExposureMask | StructureNotifyMask;
    window_ = XCreateWindow(d, host_.Root(), x, y, unsigned(width), unsigned(height), 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    XStoreName(d, window_, title.c_str());
    // Ask a window manager to keep the form where and as large as we say.
    XSizeHints hints{};
    hints.flags = PPosition | PSize | PMinSize | PMaxSize;
    hints.x = x;
    hints.y = y;
    hints.width = hints.min_width = hints.max_width = width;
    hints.height = hints.min_height = hints.max_height = height;
    XSetWMNormalHints(d, window_, &hints);
    Atom deleteAtom = XInternAtom(d, "WM_DELETE_WINDOW", 0);
    XSetWMProtocols(d, window_, &deleteAtom, 1);
    deleteAtom_ = deleteAtom;
    host_.Listen(window_, *this);
}

X11Form::~X11Form() {
    // The host holds a plain pointer to this form, so it must drop it before the form goes.
    host_.Forget(window_);
    // After a DestroyNotify the id is no longer ours to destroy.
    if (!destroyed_) XDestroyWindow(host_.Display(), window_);
    XFlush(host_.Display());
}

void X11Form::Show() { XMapRaised(host_.Display(), window_); }

void X11Form::WaitUntilShown() {
    // The result is dropped: after ten seconds this returns even if the window is still not
    // viewable.
    host_.RunUntil(
        [&] {
            XWindowAttributes a{};
            return XGetWindowAttributes(host_.Display(), window_, &a) && a.map_state == IsViewable;
        },
        std::chrono::seconds(10));
}

void X11Form::HandleEvent(const XEventRef& event) {
    // The count tells how many Expose events still follow: of a run 2, 1, 0 only the last calls
    // onExpose.
    if (event.type == Expose && event.xexpose.count == 0 && onExpose) onExpose();
    if (event.type == ClientMessage && static_cast<unsigned long>(event.xclient.data.l[0]) == deleteAtom_) host_.Quit();
    if (event.type == DestroyNotify && event.xdestroywindow.window == window_) {
        destroyed_ = true;
        host_.Quit();
    }
}

}  // namespace velmora::x11
