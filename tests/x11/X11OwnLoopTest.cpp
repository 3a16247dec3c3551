// The X11 host in an application that has its own connection and its own
// loop: the host is made on the application's Display, the loop waits on
// the connection's descriptor until the host's next deadline, hands each
// event to the host and keeps those that are not the host's.
#include <velmora1/Bar.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <velmora1/x11/X11Form.h>
#include <velmora1/x11/X11Host.h>
#include <velmora1/x11/X11Places.h>
#include "hosts/x11/X11Site.h"
#include "XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class X11OwnLoop : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb is not installed";
        server_ = std::make_unique<XvfbServer>();
        ASSERT_TRUE(server_->Running()) << server_->Failure();
        display_ = XOpenDisplay(server_->DisplayName().c_str());
        ASSERT_NE(display_, nullptr);
        // The application's own window, beside the host's.
        own_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 600, 100, 50, 50, 0, 0, 0xffffff);
        XSelectInput(display_, own_, ExposureMask);
        XMapWindow(display_, own_);
    }
    void TearDown() override {
        if (display_) XCloseDisplay(display_);
        server_.reset();
    }

    // The application's loop for a span of time: wait, read, hand over, fire.
    void Loop(x11::X11Host& host, std::chrono::milliseconds span) {
        const Clock::time_point end = Clock::now() + span;
        for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
            XFlush(display_);
            const Clock::time_point until = std::min(end, host.NextDeadline().value_or(end));
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count() + 1;
            pollfd fd{host.ConnectionFd(), POLLIN, 0};
            if (XEventsQueued(display_, QueuedAlready) == 0) poll(&fd, 1, int(wait));
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (!host.Dispatch(event)) others.push_back(event.type);
            }
            host.FireDue();
        }
    }
    void MoveTo(int x, int y) { XTestFakeMotionEvent(display_, -1, x, y, CurrentTime); }
    void Button(bool down) { XTestFakeButtonEvent(display_, 1, down ? 1 : 0, CurrentTime); }

    std::unique_ptr<XvfbServer> server_;
    Display* display_ = nullptr;
    ::Window own_ = 0;
    std::vector<int> others;  // types of the events that were not the host's
};

TEST_F(X11OwnLoop, BarOnTheApplicationsConnectionStepsRepeatsAndSleepsAtRest) {
    std::vector<double> changes;
    {
        x11::X11Host host(display_);
        x11::X11Form form(host, 40, 30, 200, 200, "own loop");
        x11::X11Places places(host, form.Window(), 20, 20);
        velmora::Bar bar(places, {.widthPx = 17, .heightPx = 121});
        bar.onChange = [&](double value) { changes.push_back(value); };
        form.Show();
        Loop(host, 200ms);

        // Over the down arrow, 8 pixels from the bottom of the bar.
        MoveTo(40 + 20 + 8, 30 + 20 + 121 - 8);
        Loop(host, 50ms);
        EXPECT_FALSE(host.NextDeadline().has_value()) << "resting on the arrow";
        Button(true);
        Loop(host, 20ms);
        EXPECT_TRUE(host.NextDeadline().has_value()) << "the held arrow repeats";
        Loop(host, 330ms);
        Button(false);
        Loop(host, 50ms);
        ASSERT_GE(changes.size(), 3u) << "repeat steps and the release step";
        EXPECT_EQ(changes.back(), double(changes.size()));
        EXPECT_EQ(bar.Value(), double(changes.size()));
    }
    EXPECT_NE(std::find(others.begin(), others.end(), Expose), others.end()) << "the application's own Expose";
    // The host has gone and the connection is still the application's.
    XSync(display_, 0);
    XWindowAttributes attributes{};
    EXPECT_TRUE(XGetWindowAttributes(display_, own_, &attributes));
}

}  // namespace
}  // namespace velmora::testing
