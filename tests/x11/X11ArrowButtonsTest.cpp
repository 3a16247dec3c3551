// The arrow buttons in a real X server: clicks and holds made by the
// server's own pointer, timers run by the host's event loop.
#include "X11Session.h"

#include <vector>

namespace velmora::testing {
namespace {

class X11ArrowButtons : public X11Session {};

TEST_F(X11ArrowButtons, ClickOnDownArrowStepsValueOnce) {
    auto bar = PlaceBar(17, 121);
    MoveOver(bar->Surface(SurfaceIndex::Picture3));
    Click();
    // Time for a repeat tick to come if the release had failed to stop it.
    Hold(300ms);
    EXPECT_EQ(bar->Changes(), 1);
    EXPECT_EQ(bar->Bar().Value(), 1.0);
    EXPECT_EQ(bar->Rec().DownPressed, host::False);
    EXPECT_FALSE(bar->Timer(TimerIndex::tmDn).Enabled());
}

TEST_F(X11ArrowButtons, ClickOnUpArrowStepsBackOnce) {
    auto bar = PlaceBar(17, 121);
    bar->Bar().Value(50);
    MoveOver(bar->Surface(SurfaceIndex::Picture1));
    Click();
    Hold(300ms);
    EXPECT_EQ(bar->Changes(), 1);
    EXPECT_EQ(bar->Bar().Value(), 49.0);
}

TEST_F(X11ArrowButtons, HoldingDownArrowRepeatsUntilReleased) {
    auto bar = PlaceBar(17, 121);
    MoveOver(bar->Surface(SurfaceIndex::Picture3));
    Press();
    EXPECT_EQ(bar->Changes(), 0) << "the press itself does not step";
    // Held 550 ms, the 100 ms repeat steps several times; the bound is loose
    // so that a busy machine does not fail it.
    Hold(550ms);
    const int whileHeld = bar->Changes();
    EXPECT_GE(whileHeld, 3);
    EXPECT_LE(whileHeld, 6);
    Release();
    EXPECT_EQ(bar->Changes(), whileHeld + 1) << "the release steps once more";
    Hold(300ms);
    EXPECT_EQ(bar->Changes(), whileHeld + 1) << "no repeat after the release";
    EXPECT_EQ(bar->Bar().Value(), double(whileHeld + 1));
}

TEST_F(X11ArrowButtons, HeldArrowStopsRepeatingWhenPointerLeavesIt) {
    auto bar = PlaceBar(17, 121);
    MoveOver(bar->Surface(SurfaceIndex::Picture3));
    Press();
    ASSERT_TRUE(WaitUntil([&] { return bar->Changes() >= 1; }));
    // The server's grab keeps the moves coming to the arrow; the ticks ask
    // the server where the pointer is and find it elsewhere.
    MoveOffTheForm();
    const int afterLeaving = bar->Changes();
    Hold(350ms);
    EXPECT_EQ(bar->Changes(), afterLeaving);
    // The release step does not look at the pointer.
    Release();
    EXPECT_EQ(bar->Changes(), afterLeaving + 1);
}

TEST_F(X11ArrowButtons, RightButtonClickDoesNotStep) {
    auto bar = PlaceBar(17, 121);
    MoveOver(bar->Surface(SurfaceIndex::Picture3));
    Click(host::MouseButton::Right);
    Hold(250ms);
    EXPECT_EQ(bar->Changes(), 0);
}

// Each notch is a turn of its own: three lines of SmallChange towards its
// direction with one Change, none when it moves nothing, a turn past the end
// stopping there; 4 and 6 turn back, 5 and 7 forward, in either orientation.
TEST_F(X11ArrowButtons, WheelNotchStepsByThreeLinesOfSmallChange) {
    struct Case {
        const char* name;
        bool horizontal;
        std::vector<unsigned> notches;
        double value;
        int changes;
    };
    for (const Case& c : {Case{"down and up", false, {5, 5, 5, 4}, 60, 4},
                          Case{"right and left", false, {7, 7, 6}, 30, 3},
                          Case{"down past the end, then nothing", false, {5, 5, 5, 5, 5}, 100, 4},
                          Case{"right on a horizontal bar", true, {7, 7, 5}, 100, 3},
                          Case{"left past the start, then nothing", true, {4, 6}, 0, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.name << (c.horizontal ? ", horizontal" : ", vertical") << " bar");
        auto bar = c.horizontal ? PlaceBar(121, 17) : PlaceBar(17, 121);
        if (c.horizontal) {
            bar->Bar().Orientation(Horizontal);
            bar->Site().ResizeClient(121, 17);
        }
        bar->Bar().SmallChange(10);
        bar->Bar().Value(c.horizontal ? 10 : 0);
        MoveOver(bar->Surface(SurfaceIndex::Picture4));
        for (unsigned notch : c.notches) Wheel(notch);
        EXPECT_EQ(bar->Bar().Value(), c.value);
        EXPECT_EQ(bar->Changes(), c.changes);
        EXPECT_EQ(bar->Scrolls(), 0);
    }
}

}  // namespace
}  // namespace velmora::testing
