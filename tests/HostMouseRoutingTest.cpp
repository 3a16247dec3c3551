// Mouse input on the headless host: which surface hears a move, a press and a
// release, in whose pixels, and when a second press becomes a double-click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include "support/RecordingControl.h"

namespace velmora::testing {
namespace {

using headless::HeadlessSite;
using host::SurfaceIndex;
namespace Button = host::MouseButton;

// Surface indices as plain ints, the form in which the expected Delivery entries below name a
// surface.
constexpr int P1 = int(SurfaceIndex::Picture1);
constexpr int P2 = int(SurfaceIndex::Picture2);
constexpr int P3 = int(SurfaceIndex::Picture3);
constexpr int P4 = int(SurfaceIndex::Picture4);

// Each test starts with a fresh desk, site and recording control. The tests move the pointer and
// press buttons on the desk, then compare what the site delivered to the control's log.
class HostMouse : public ::testing::Test {
protected:
    HostMouse() { site.Attach(&control); }
    // Detached here because members go in reverse order of declaration: the control is destroyed
    // before the site, which would otherwise still point at it for a moment.
    ~HostMouse() override { site.Attach(nullptr); }

    // Pointer to a point of the control's client area.
    void MoveTo(int x, int y) { desk.MovePointer(HeadlessSite::ClientScreenX + x, HeadlessSite::ClientScreenY + y); }
    // A press or release carries no position of its own; it happens where the last MoveTo left the
    // pointer, so tests move first.
    void Press(int16_t button = Button::Left) { desk.PressButton(button); }
    void Release(int16_t button = Button::Left) { desk.ReleaseButton(button); }
    void Click() {
        Press();
        Release();
    }

    // The presses as the control heard them: "MouseDown" or "DblClick".
    std::vector<std::string> Presses() const {
        std::vector<std::string> presses;
        for (const Delivery& d : control.log)
            if (d.what == "MouseDown" || d.what == "DblClick") presses.push_back(d.what);
        return presses;
    }

    headless::Desktop desk;
    // Built on the desk, so it has to be declared after it and is destroyed before it.
    HeadlessSite site{desk, RecordingDesign};
    RecordingControl control;
};

TEST_F(HostMouse, MoveReachesTheSurfaceUnderThePointerInThatSurfacesPixels) {
    struct Case {
        int x, y;  // client pixels
        Delivery expected;
    };
    // Track at client y 20, thumb 10 pixels into it, second arrow at y 80.
    const Case cases[] = {
        {5, 5, {"MouseMove", P1, 0, 5, 5}},
        {7, 25, {"MouseMove", P4, 0, 7, 5}},
        {5, 35, {"MouseMove", P2, 0, 5, 5}},
        {19, 79, {"MouseMove", P4, 0, 19, 59}},
        {3, 90, {"MouseMove", P3, 0, 3, 10}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the size check proves one move gives exactly one
        // delivery, with no extra one to the surface just left.
        control.log.clear();
        MoveTo(c.x, c.y);
        ASSERT_EQ(control.log.size(), 1u) << "at " << c.x << ", " << c.y;
        EXPECT_EQ(control.log[0], c.expected) << "at " << c.x << ", " << c.y;
    }
}

TEST_F(HostMouse, PointerOffTheControlReachesNoSurface) {
    MoveTo(-50, -50);
    MoveTo(5, 200);
    EXPECT_TRUE(control.log.empty());
}

TEST_F(HostMouse, PressAndReleaseNameTheButtonThatChangedAndMovesTheHeldSet) {
    MoveTo(5, 5);
    // Drops the move that brought the pointer here, leaving only what the buttons cause.
    control.log.clear();
    Press(Button::Left);
    Press(Button::Right);
    MoveTo(6, 5);
    Release(Button::Left);
    MoveTo(7, 5);
    Press(Button::Middle);
    Release(Button::Middle);
    Release(Button::Right);
    MoveTo(8, 5);
    // The number after the surface means two things. For a press or release it is the one button
    // that changed: 1 left, 2 right, 4 middle. For a move it is the sum of the buttons still down,
    // so 1 + 2 = 3 with left and right held, 2 once left is up, and 0 at the end.
    const std::vector<Delivery> expected = {
        {"MouseDown", P1, 1, 5, 5}, {"MouseDown", P1, 2, 5, 5}, {"MouseMove", P1, 3, 6, 5},
        {"MouseUp", P1, 1, 6, 5},   {"MouseMove", P1, 2, 7, 5}, {"MouseDown", P1, 4, 7, 5},
        {"MouseUp", P1, 4, 7, 5},   {"MouseUp", P1, 2, 7, 5},   {"MouseMove", P1, 0, 8, 5},
    };
    EXPECT_EQ(control.log, expected);
}

TEST_F(HostMouse, AfterAPressMovesAndTheReleaseGoToThePressedSurfaceWhereverThePointerIs) {
    MoveTo(5, 5);  // first arrow
    Press();
    MoveTo(5, 90);     // over the second arrow
    MoveTo(5, 35);     // over the thumb
    MoveTo(-30, -40);  // off the control
    Release();
    // Positions stay relative to the pressed arrow, whose origin is the client's own, so they
    // equal the client points even at -30, -40 outside the control. Neither the second arrow nor
    // the thumb hears anything.
    const std::vector<Delivery> expected = {
        {"MouseMove", P1, 0, 5, 5},   {"MouseDown", P1, 1, 5, 5},     {"MouseMove", P1, 1, 5, 90},
        {"MouseMove", P1, 1, 5, 35},  {"MouseMove", P1, 1, -30, -40}, {"MouseUp", P1, 1, -30, -40},
    };
    EXPECT_EQ(control.log, expected);

    // Released: the pointer's surface hears moves again.
    control.log.clear();
    MoveTo(5, 90);
    EXPECT_EQ(control.log, (std::vector<Delivery>{{"MouseMove", P3, 0, 5, 10}}));
}

TEST_F(HostMouse, CaptureHoldsOverAWindowOpenedOverTheControl) {
    MoveTo(5, 35);  // thumb
    Press();
    // Covers the client area from y 60 down, so the next move to y 70 lies under this window and
    // only the capture can bring it to the thumb.
    desk.OpenCoveringWindow(HeadlessSite::ClientScreenX, HeadlessSite::ClientScreenY + 60, 100, 100);
    MoveTo(5, 70);
    Release();
    ASSERT_EQ(control.log.size(), 4u);
    // Entries 0 and 1 are the first move and the press. The thumb starts at client y 30, so y 70
    // reaches it as 40.
    EXPECT_EQ(control.log[2], (Delivery{"MouseMove", P2, 1, 5, 40}));
    EXPECT_EQ(control.log[3], (Delivery{"MouseUp", P2, 1, 5, 40}));

    // Without capture the window over the control takes the pointer.
    control.log.clear();
    MoveTo(5, 75);
    EXPECT_TRUE(control.log.empty());
}

TEST_F(HostMouse, CaptureLastsUntilEveryButtonIsUp) {
    MoveTo(5, 5);
    Press(Button::Left);
    Press(Button::Right);
    MoveTo(5, 90);
    Release(Button::Left);
    MoveTo(5, 91);
    // Left is up but right is still down, so the first arrow keeps the capture and the move
    // reports 2. Ending the capture at the first release would send this move to the second arrow.
    EXPECT_EQ(control.log.back(), (Delivery{"MouseMove", P1, 2, 5, 91}));
    Release(Button::Right);
    EXPECT_EQ(control.log.back(), (Delivery{"MouseUp", P1, 2, 5, 91}));
    MoveTo(5, 92);
    EXPECT_EQ(control.log.back(), (Delivery{"MouseMove", P3, 0, 5, 12}));
}

TEST_F(HostMouse, CoordinatesStartInsideASurfaceBorder) {
    site.Surface(SurfaceIndex::Picture1).SetBorderStyle(1);
    MoveTo(2, 3);
    // The border takes two pixels on each side, so client point 2, 3 is 0, 1 inside it.
    EXPECT_EQ(control.log.back(), (Delivery{"MouseMove", P1, 0, 0, 1}));
}

// ---- double-clicks ----------------------------------------------------------

TEST_F(HostMouse, SecondPressWithinTheDoubleClickTimeAndDistanceIsADblClick) {
    struct Case {
        int delayMs, dx, dy;
        const char* second;
    };
    // Both limits are inclusive: 500 ms and 4 pixels still make a double-click, 501 ms and 5
    // pixels do not. Distance is taken on each axis by itself, since -4, 4 passes although it is
    // more than 5 pixels away in a straight line.
    const Case cases[] = {
        {0, 0, 0, "DblClick"},  {500, 0, 0, "DblClick"}, {501, 0, 0, "MouseDown"}, {100, 4, 0, "DblClick"},
        {100, -4, 4, "DblClick"}, {100, 5, 0, "MouseDown"}, {100, 0, -5, "MouseDown"}, {1000, 0, 0, "MouseDown"},
    };
    // A desk, site and control of its own for each case, hiding the fixture's, so that the last
    // press of one case cannot count as the first press of the next.
    for (const Case& c : cases) {
        headless::Desktop desk;
        HeadlessSite site(desk, RecordingDesign);
        RecordingControl control;
        site.Attach(&control);
        auto moveTo = [&](int x, int y) {
            desk.MovePointer(HeadlessSite::ClientScreenX + x, HeadlessSite::ClientScreenY + y);
        };
        moveTo(10, 50);  // the track, well inside
        desk.PressButton(Button::Left);
        desk.ReleaseButton(Button::Left);
        desk.Advance(c.delayMs);
        moveTo(10 + c.dx, 50 + c.dy);
        desk.PressButton(Button::Left);
        desk.ReleaseButton(Button::Left);

        std::vector<std::string> kinds;
        // Moves are left out because the number of them is not the point here; only the order of
        // presses and releases is compared.
        for (const Delivery& d : control.log)
            if (d.what != "MouseMove") kinds.push_back(d.what);
        const std::vector<std::string> expected = {"MouseDown", "MouseUp", c.second, "MouseUp"};
        EXPECT_EQ(kinds, expected) << "after " << c.delayMs << " ms, " << c.dx << ", " << c.dy << " px away";
        // The control of this round is destroyed before its site, so it is detached first, as in
        // the fixture.
        site.Attach(nullptr);
    }
}

TEST_F(HostMouse, ThirdPressStartsOver) {
    MoveTo(5, 5);
    // Five clicks 50 ms apart on one spot, each near enough to the one before to pair with it. A
    // double-click uses up its pair, so the third and fifth presses are plain again.
    for (int i = 0; i < 5; ++i) {
        Click();
        desk.Advance(50);
    }
    EXPECT_EQ(Presses(), (std::vector<std::string>{"MouseDown", "DblClick", "MouseDown", "DblClick", "MouseDown"}));
}

TEST_F(HostMouse, DblClickNamesTheSurfaceAndIsFollowedByItsRelease) {
    MoveTo(5, 90);
    Click();
    control.log.clear();
    Press();
    MoveTo(5, 10);  // captured: still the second arrow
    Release();
    // The DblClick entry names no button or position, unlike a MouseDown. The move and release
    // that follow are in the second arrow's pixels: client y 10 gives 10 - 80 = -70.
    const std::vector<Delivery> expected = {{"DblClick", P3}, {"MouseMove", P3, 1, 5, -70}, {"MouseUp", P3, 1, 5, -70}};
    EXPECT_EQ(control.log, expected);
}

TEST_F(HostMouse, SecondPressOfAnotherButtonIsAMouseDown) {
    MoveTo(5, 5);
    Click();
    // Same spot and no time passed, so the button is the only thing that keeps this from being a
    // double-click.
    Press(Button::Right);
    Release(Button::Right);
    EXPECT_EQ(Presses(), (std::vector<std::string>{"MouseDown", "MouseDown"}));
}

TEST_F(HostMouse, SecondPressOnAnotherSurfaceIsAMouseDownEvenWhenClose) {
    MoveTo(5, 18);  // first arrow, two pixels above the track
    Click();
    // Three pixels from the first press and at the same moment, within both limits; only the
    // change of surface makes the second press a MouseDown.
    MoveTo(5, 21);  // the track
    Click();
    ASSERT_EQ(Presses(), (std::vector<std::string>{"MouseDown", "MouseDown"}));
    EXPECT_EQ(control.log.back().surface, P4);
}

}  // namespace
}  // namespace velmora::testing
