// The X11 host's own rules, seen from a control that only records what it
// is told: which windows the surfaces are, where the pointer is, how X
// buttons become mouse notifications, double-clicks, capture, timers and
// surface properties, and what a lost connection does.
#include "X11Session.h"

#include <sys/socket.h>

#include <limits>
#include <string>
#include <vector>

#include <velmora1/host/HostError.h>
#include "hostkit/DoubleClickRule.h"
#include "raster/SystemColors.h"
#include "support/HostErrors.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace velmora::testing {
namespace {

// Notifications as text: "Down 1 1" is MouseDown of Picture2 (index 1) with
// the left button.
class RecordingControl final : public host::HostedControl {
public:
    std::vector<std::string> log;
    std::vector<host::POINT> points;  // of every mouse notification but DblClick

    void Initialize() override {}
    void InitProperties() override {}
    void ReadProperties(host::PropertyBag&) override {}
    void WriteProperties(host::PropertyBag&) override {}
    void Resize() override {}
    void Show() override {}
    void AmbientChanged(const std::string&) override {}
    void MouseDown(SurfaceIndex s, int16_t button, int16_t, Single x, Single y) override { Add("Down", s, button, x, y); }
    void MouseMove(SurfaceIndex s, int16_t held, int16_t, Single x, Single y) override { Add("Move", s, held, x, y); }
    void MouseUp(SurfaceIndex s, int16_t button, int16_t, Single x, Single y) override { Add("Up", s, button, x, y); }
    void DblClick(SurfaceIndex s) override { log.push_back("DblClick " + std::to_string(int(s))); }
    void TimerTick(TimerIndex t) override { log.push_back("Tick " + std::to_string(int(t))); }

private:
    void Add(const char* what, SurfaceIndex s, int16_t button, Single x, Single y) {
        log.push_back(std::string(what) + " " + std::to_string(int(s)) + " " + std::to_string(button));
        points.push_back({int32_t(x), int32_t(y)});
    }
};

// Turns as text: "-1 x 3" is a notch back with three lines.
class RecordingWheel final : public host::WheelListener {
public:
    std::vector<std::string> turns;
    void WheelTurned(int notches, int linesPerNotch) override {
        turns.push_back(std::to_string(notches) + " x " + std::to_string(linesPerNotch));
    }
};

class X11HostRules : public X11Session {
protected:
    // The design's own surfaces, laid out apart from each other so that each
    // can be pointed at: Picture1 at (0,0), Picture3 at (0,68), the track at
    // (0,16) with the thumb at its top.
    void SetUp() override {
        X11Session::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        site = std::make_unique<x11::X11Site>(Host(), Form().Window(), BarX, BarY, ctlScrollbar::Design());
        site->Attach(&control);
        Settle();
    }
    void TearDown() override {
        site.reset();
        X11Session::TearDown();
    }
    x11::X11Surface& S(SurfaceIndex i) { return site->Surface(i); }
    // Only the button notifications, without the moves.
    std::vector<std::string> Buttons() const {
        std::vector<std::string> out;
        for (const auto& line : control.log)
            if (line.rfind("Move", 0) != 0 && line.rfind("Tick", 0) != 0) out.push_back(line);
        return out;
    }
    // An X button by its X number, handled before returning.
    void XButton(unsigned button, bool down) {
        SendXButton(button, down);
        Settle();
    }
    void SendXButton(unsigned button, bool down) {
        XTestFakeButtonEvent(Host().Display(), button, down ? 1 : 0, CurrentTime);
    }

    RecordingControl control;
    std::unique_ptr<x11::X11Site> site;
};

::Window ParentOf(x11::XDisplay* display, x11::XWindowId window) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display, window, &root, &parent, &children, &count);
    if (children) XFree(children);
    return parent;
}

TEST_F(X11HostRules, SurfacesAreXWindowsAndTheThumbLivesInTheTrack) {
    for (int i = 0; i < host::DesignSurfaceCount; ++i)
        EXPECT_EQ(x11::XWindowId(uint32_t(S(SurfaceIndex(i)).hWnd())), S(SurfaceIndex(i)).Window());
    EXPECT_EQ(ParentOf(Host().Display(), S(SurfaceIndex::Picture2).Window()), S(SurfaceIndex::Picture4).Window());
    for (SurfaceIndex i : {SurfaceIndex::Picture1, SurfaceIndex::Picture3, SurfaceIndex::Picture4})
        EXPECT_EQ(ParentOf(Host().Display(), S(i).Window()), site->ClientWindow());
}

TEST_F(X11HostRules, WindowFromPointNamesTheDeepestWindowTheServerShows) {
    const int clientX = FormX + BarX, clientY = FormY + BarY;
    x11::X11Surface& thumb = S(SurfaceIndex::Picture2);
    x11::X11Surface& track = S(SurfaceIndex::Picture4);
    const int trackTop = clientY + track.DeviceTop();
    EXPECT_EQ(Host().WindowFromPoint({clientX + 5, trackTop + 5}), thumb.hWnd()) << "the thumb, not the track";
    EXPECT_EQ(Host().WindowFromPoint({clientX + 5, trackTop + thumb.DeviceHeight() + 5}), track.hWnd());
    EXPECT_EQ(Host().WindowFromPoint({FormX + 300, FormY + 200}), host::HWND(Form().Window()));
    EXPECT_EQ(Host().WindowFromPoint({900, 700}), host::HWND(Host().Root()));
    EXPECT_EQ(Host().WindowFromPoint({-5, 10}), 0) << "off the screen there is no window";
}

TEST_F(X11HostRules, GetCursorPosReportsTheServersPointer) {
    MoveToScreen(123, 234);
    host::POINT point{0, 0};
    EXPECT_EQ(Host().GetCursorPos(point), 1);
    EXPECT_EQ(point, (host::POINT{123, 234}));
}

// The wheel is no mouse button: a bare control with no wheel listener on
// its place is told nothing of it.
TEST_F(X11HostRules, XButtonsBecomeLeftMiddleRightAndTheWheelTellsABareControlNothing) {
    MoveOver(S(SurfaceIndex::Picture1));
    // Each a different button, so that none is a double-click.
    for (unsigned b : {1u, 2u, 3u, 4u, 5u, 6u, 7u}) {
        XButton(b, true);
        XButton(b, false);
    }
    EXPECT_EQ(Buttons(),
              (std::vector<std::string>{"Down 0 1", "Up 0 1", "Down 0 4", "Up 0 4", "Down 0 2", "Up 0 2"}));
}

// Each notch's press is a turn of one notch with three lines, wherever on
// the place the pointer is; its release is nothing, and the control itself
// hears of none.
TEST_F(X11HostRules, EachWheelNotchIsATurnOfThreeLinesForThePlacesListener) {
    RecordingWheel wheel;
    site->SetWheelListener(&wheel);
    for (SurfaceIndex part : {SurfaceIndex::Picture1, SurfaceIndex::Picture2, SurfaceIndex::Picture4}) {
        MoveOver(S(part));
        for (unsigned b : {4u, 5u, 6u, 7u}) {
            XButton(b, true);
            XButton(b, false);
        }
    }
    site->SetWheelListener(nullptr);
    XButton(5, true);  // dropped
    XButton(5, false);
    const std::vector<std::string> onePart{"-1 x 3", "1 x 3", "-1 x 3", "1 x 3"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), onePart.begin(), onePart.end());
    EXPECT_EQ(wheel.turns, expected);
    EXPECT_EQ(Buttons(), std::vector<std::string>{});
}

TEST_F(X11HostRules, WheelWhileAButtonIsHeldIsLeftAlone) {
    RecordingWheel wheel;
    site->SetWheelListener(&wheel);
    MoveOver(S(SurfaceIndex::Picture3));
    XButton(1, true);
    XButton(5, true);
    XButton(5, false);
    XButton(1, false);
    site->SetWheelListener(nullptr);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Down 2 1", "Up 2 1"}));
    EXPECT_EQ(wheel.turns, std::vector<std::string>{});
}

TEST_F(X11HostRules, MovesCarryTheHeldSet) {
    MoveOver(S(SurfaceIndex::Picture1), 3, 3);
    XButton(1, true);
    XButton(3, true);
    MoveOver(S(SurfaceIndex::Picture1), 5, 5);
    XButton(3, false);
    XButton(1, false);
    MoveOver(S(SurfaceIndex::Picture1), 6, 6);
    std::vector<std::string> moves;
    for (const auto& line : control.log)
        if (line.rfind("Move", 0) == 0) moves.push_back(line);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0], "Move 0 0");
    EXPECT_EQ(moves[1], "Move 0 3") << "left and right held";
    EXPECT_EQ(moves[2], "Move 0 0");
}

TEST_F(X11HostRules, PressedSurfaceGetsMovesAndReleaseWhereverThePointerGoes) {
    MoveOver(S(SurfaceIndex::Picture1), 4, 4);
    XButton(1, true);
    MoveOver(S(SurfaceIndex::Picture3), 4, 4);
    XButton(1, false);
    ASSERT_GE(control.log.size(), 4u);
    const size_t n = control.log.size();
    EXPECT_EQ(control.log[n - 2], "Move 0 1") << "the move over Picture3 goes to Picture1";
    EXPECT_EQ(control.log[n - 1], "Up 0 1");
    // In Picture1's own pixels: Picture3 lies 68 pixels further down.
    EXPECT_EQ(control.points.back(), (host::POINT{4, 4 + S(SurfaceIndex::Picture3).DeviceTop()}));
    // Once every button is up, moves go to the window under the pointer again.
    MoveOver(S(SurfaceIndex::Picture3), 5, 5);
    EXPECT_EQ(control.log.back(), "Move 2 0");
}

// A move made before the host moved the window is given in the window's
// pixels where it now lies: the server's own coordinates would count the
// window's move twice.
TEST_F(X11HostRules, MovesAreMeasuredFromWhereTheWindowNowLies) {
    x11::X11Surface& arrow = S(SurfaceIndex::Picture1);
    MoveOver(arrow, 4, 4);
    XButton(1, true);
    int rootX = 0, rootY = 0;
    ::Window child = 0;
    XTranslateCoordinates(Host().Display(), arrow.Window(), Host().Root(), 4, 10, &rootX, &rootY, &child);
    XTestFakeMotionEvent(Host().Display(), -1, rootX, rootY, CurrentTime);
    Host().Sync();  // the move is made and waits in the queue
    arrow.SetTop(arrow.Top() + 3);
    Settle();
    XButton(1, false);
    ASSERT_EQ(control.log.at(control.log.size() - 2), "Move 0 1");
    EXPECT_EQ(control.points.at(control.points.size() - 2), (host::POINT{4, 7}));
    EXPECT_EQ(control.points.back(), (host::POINT{4, 7})) << "the release too";
}

TEST_F(X11HostRules, QueuedMovesCollapseButPressesAndReleasesDoNot) {
    x11::X11Surface& arrow = S(SurfaceIndex::Picture1);
    MoveOver(arrow, 2, 2);
    control.log.clear();
    control.points.clear();
    int rootX = 0, rootY = 0;
    ::Window child = 0;
    XTranslateCoordinates(Host().Display(), arrow.Window(), Host().Root(), 0, 0, &rootX, &rootY, &child);
    auto move = [&](int x) { XTestFakeMotionEvent(Host().Display(), -1, rootX + x, rootY + 5, CurrentTime); };
    move(3);
    move(4);
    move(5);
    SendXButton(1, true);
    move(6);
    move(7);
    SendXButton(1, false);
    move(8);
    Settle();
    EXPECT_EQ(control.log, (std::vector<std::string>{"Move 0 0", "Down 0 1", "Move 0 1", "Up 0 1", "Move 0 0"}));
    EXPECT_EQ(control.points, (std::vector<host::POINT>{{5, 5}, {5, 5}, {7, 5}, {7, 5}, {8, 5}}));
}

TEST_F(X11HostRules, SecondQuickPressIsDblClickAndThirdStartsOver) {
    MoveOver(S(SurfaceIndex::Picture3));
    for (int i = 0; i < 3; ++i) {
        SendXButton(1, true);
        SendXButton(1, false);
    }
    Settle();
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Down 2 1", "Up 2 1", "DblClick 2", "Up 2 1", "Down 2 1",
                                                   "Up 2 1"}));
}

TEST_F(X11HostRules, PressesApartInTimeOrPlaceAreNoDblClick) {
    MoveOver(S(SurfaceIndex::Picture3), 4, 4);
    Click();
    Hold(std::chrono::milliseconds(host::DoubleClickRule::TimeMs + 100));
    Click();
    MoveOver(S(SurfaceIndex::Picture3), 4 + host::DoubleClickRule::DistancePx + 1, 4);
    Click();
    MoveOver(S(SurfaceIndex::Picture1));
    Click();
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Down 2 1", "Up 2 1", "Down 2 1", "Up 2 1", "Down 2 1", "Up 2 1",
                                                   "Down 0 1", "Up 0 1"}));
}

TEST_F(X11HostRules, TimerTicksOnlyWhileEnabled) {
    host::HostTimer& timer = site->Timer(TimerIndex::tmUp);
    timer.SetEnabled(true);
    Host().ProcessPending();
    EXPECT_EQ(timer.TickCount(), 0u) << "the first tick comes one interval after enabling";
    EXPECT_TRUE(WaitUntil([&] { return timer.TickCount() >= 2; }));
    EXPECT_EQ(control.log.back(), "Tick 0");
    timer.SetEnabled(false);
    const uint64_t ticks = timer.TickCount();
    Hold(300ms);
    EXPECT_EQ(timer.TickCount(), ticks);
}

TEST_F(X11HostRules, SurfaceRefusesBadSizesAndBackColorClearsTheWindow) {
    x11::X11Surface& track = S(SurfaceIndex::Picture4);
    track.SetBorderStyle(0);
    const host::Single height = track.Height();
    for (host::Single bad : {-1.0f, 1.0e30f, std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(HostErrorNumberOf([&] { track.SetHeight(bad); }), host::ErrorNumber::InvalidPropertyValue);
        EXPECT_EQ(track.Height(), height);
    }
    track.SetBackColor(0x0000ff);  // OLE colours hold red in the low byte
    Settle();
    const raster::PixelImage shot = site->Screenshot();
    const host::POINT at{track.DeviceLeft() + 2, track.DeviceTop() + track.DeviceHeight() - 2};
    EXPECT_EQ(shot.At(at.x, at.y), raster::Rgb(255, 0, 0)) << RgbText(shot.At(at.x, at.y));
}

TEST_F(X11HostRules, EmptySurfaceIsNoWindowUnderThePointer) {
    x11::X11Surface& arrow = S(SurfaceIndex::Picture1);
    const host::POINT inside{FormX + BarX + 5, FormY + BarY + 5};
    ASSERT_EQ(Host().WindowFromPoint(inside), arrow.hWnd());
    arrow.SetWidth(0);
    Host().Sync();
    EXPECT_EQ(Host().WindowFromPoint(inside), host::HWND(site->ClientWindow()));
    arrow.SetWidth(17);
    Host().Sync();
    EXPECT_EQ(Host().WindowFromPoint(inside), arrow.hWnd());
}

using X11HostDeathTest = X11Session;

TEST_F(X11HostDeathTest, LostConnectionEndsProgramWithMessage) {
    const std::string display = Host().DisplayName();
    EXPECT_EXIT(
        {
            x11::X11Host host(display.c_str());
            // The server's end goes away as if the server had died.
            shutdown(ConnectionNumber(host.Display()), SHUT_RDWR);
            host.RunFor(2s);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(1), "lost the connection to the X server on display " + display);
}

}  // namespace
}  // namespace velmora::testing
