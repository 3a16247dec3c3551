#pragma once
// A top-level application window of the X11 host, the form a control is
// placed on. Closing it from the window manager ends the event loop, and so
// does another client destroying it.
#include <functional>
#include <string>

#include <velmora1/x11/X11Host.h>

namespace velmora::x11 {

class X11Form final : public EventTarget {
public:
    // A form of the given size at the given screen position, in the button
    // face colour. Not shown until Show().
    X11Form(X11Host& host, int32_t x, int32_t y, int32_t width, int32_t height, const std::string& title);
    ~X11Form() override;
    X11Form(const X11Form&) = delete;
    X11Form& operator=(const X11Form&) = delete;

    XWindowId Window() const { return window_; }
    // Another client destroyed the window: the form shows nothing any more.
    bool Destroyed() const { return destroyed_; }
    void Show();
    // Waits until the server shows the form (mapped, so its pixels can be read).
    void WaitUntilShown();

    // Expose of the form itself, for a host that draws on it (labels).
    std::function<void()> onExpose;
    void HandleEvent(const XEventRef& event) override;

private:
    X11Host& host_;
    XWindowId window_ = 0;
    unsigned long deleteAtom_ = 0;
    bool destroyed_ = false;
};

}  // namespace velmora::x11
