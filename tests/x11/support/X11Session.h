#pragma once
// Tests on a real X server: a private Xvfb, the X11 host connected to it, a
// form on the screen, and a pointer driven through XTest, so the server
// itself routes the moves and clicks. Scenarios read like what a person does:
// MoveOver(down arrow); Press(); Hold(550ms); Release().
#include <chrono>
#include <memory>

#include <gtest/gtest.h>
#include <velmora1/Bar.h>

#include "core/ctlScrollbar.h"
#include <velmora1/x11/X11Form.h>
#include <velmora1/x11/X11Host.h>
#include <velmora1/x11/X11Places.h>
#include "hosts/x11/X11Site.h"
#include "XvfbServer.h"

namespace velmora::testing {

using host::SurfaceIndex;
using host::TimerIndex;
using namespace std::chrono_literals;

// A scrollbar placed on an X11 form as an application's velmora::Bar places
// it, with the control's own value rule.
class X11Bar {
public:
    X11Bar(x11::X11Host& host, x11::XWindowId form, int x, int y, int widthPx, int heightPx);

    ctlScrollbar& Bar() { return *bar_; }
    ctlScrollbar* operator->() { return bar_; }
    const ControlRecord& Rec() const { return bar_->Record(); }
    x11::X11Site& Site() { return *site_; }
    x11::X11Surface& Surface(SurfaceIndex index) { return site_->Surface(index); }
    host::HostTimer& Timer(TimerIndex index) { return site_->Timer(index); }
    int Changes() const { return site_->EventCount(host::ControlEvent::Change); }
    int Scrolls() const { return site_->EventCount(host::ControlEvent::Scroll); }
    // The client area as the server shows it.
    raster::PixelImage Shot() { return site_->Screenshot(); }
    // Client-area pixel of a surface's own point.
    host::POINT ClientPointOf(SurfaceIndex surface, int x, int y);

private:
    x11::X11Places places_;
    velmora::Bar placed_;
    x11::X11Site* site_;
    ctlScrollbar* bar_;
};

class X11Session : public ::testing::Test {
protected:
    static constexpr int FormX = 40, FormY = 30, FormWidth = 400, FormHeight = 300;
    // Where the bars of a test go on the form.
    static constexpr int BarX = 20, BarY = 20;

    void SetUp() override;
    void TearDown() override;

    // A bar of the given size on the form, the pointer outside the form first.
    std::unique_ptr<X11Bar> PlaceBar(int widthPx, int heightPx, int x = BarX, int y = BarY);

    // ---- the pointer, through XTest; each waits until the control has
    // handled what the server sent
    void MoveToScreen(int x, int y);
    // A move sent and not waited for: the server makes it `delayMs` after
    // the request before it, and the control handles it at the next Settle.
    void SendMove(int x, int y, unsigned delayMs = 0);
    // A point of a surface in its own pixels; the middle when none is given.
    void MoveOver(x11::X11Surface& surface, int x = -1, int y = -1);
    void MoveOffTheForm();  // to a point of the screen off every form
    void Press(int16_t button = host::MouseButton::Left);
    void Release(int16_t button = host::MouseButton::Left);
    // Press and release sent together, so no timer interval passes between them.
    void Click(int16_t button = host::MouseButton::Left);
    // One notch of the wheel: X button 4 up, 5 down, 6 left, 7 right.
    void Wheel(unsigned xButton);
    void Hold(std::chrono::milliseconds span) { host_->RunFor(span); }
    // The server has handled every request and the loop every event.
    void Settle();
    bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds span = 5s) {
        return host_->RunUntil(condition, span);
    }

    x11::X11Host& Host() { return *host_; }
    x11::X11Form& Form() { return *form_; }

private:
    void FakeButton(int16_t button, bool down);

    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<x11::X11Host> host_;
    std::unique_ptr<x11::X11Form> form_;
};

// Another client's window, as a dialog or another program opens it: an
// override-redirect window at a rectangle of the screen, shown at once.
class ForeignWindow {
public:
    ForeignWindow(const std::string& displayName, int x, int y, int width, int height);
    ~ForeignWindow();
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;
    bool Open() const { return display_ != nullptr; }

private:
    x11::XDisplay* display_ = nullptr;
    x11::XWindowId window_ = 0;
};

// Requests the connection has sent so far (Xlib's request serial).
unsigned long RequestsSent(x11::XDisplay* display);

// A pixel's colour as the three numbers people read, for failure messages.
std::string RgbText(uint32_t rgb);

}  // namespace velmora::testing
