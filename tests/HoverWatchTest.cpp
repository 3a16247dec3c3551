// Hover looks and the watches that end them. Each part is bevelled with a
// style of its own per look (normal Raised, hover Sunken, pressed Etched), so
// the look shows in the pixels of the part's top-left corner.
#include <gtest/gtest.h>

#include "support/PartLook.h"
#include "support/TestBar.h"

namespace velmora::testing {
namespace {

struct HoverBar : TestBar {
    HoverBar() : TestBar(17, TallBarHeightPx) {
        UseDistinctBevels(*this);
        Control().Value(50);  // the thumb in the middle of the track, at 100..116
        Site().ClearLogs();
    }
    void PointAtBareTrack() { MoveOver(SurfaceIndex::Picture4, 8, 50); }
    // Off the control sideways, level with the part's middle: no drag, no
    // notification unless a press holds the capture.
    void MoveOffSideways(SurfaceIndex part) { MoveTo(-20, ClientPointOf(part, -1, -1).y); }
};

struct PartCase {
    const char* name;
    SurfaceIndex surface;
    TimerIndex watch;
};

const PartCase HoverableParts[] = {
    {"UpArrow", SurfaceIndex::Picture1, TimerIndex::Tracking1},
    {"Thumb", SurfaceIndex::Picture2, TimerIndex::Tracking2},
    {"DownArrow", SurfaceIndex::Picture3, TimerIndex::Tracking3},
};

class EachPart : public ::testing::TestWithParam<PartCase> {};
std::string PartName(const ::testing::TestParamInfo<PartCase>& info) { return info.param.name; }
// A failing case is reported by its name, not by its bytes.
void PrintTo(const PartCase& c, std::ostream* os) { *os << c.name; }

TEST_P(EachPart, PointerOverThePartShowsItsHoverLookAndStartsItsWatch) {
    const PartCase& p = GetParam();
    HoverBar bar;
    EXPECT_EQ(LookShown(bar, p.surface), Shown::Normal);
    EXPECT_FALSE(bar.Timer(p.watch).Enabled());
    bar.MoveOver(p.surface);
    EXPECT_EQ(LookShown(bar, p.surface), Shown::Hover);
    EXPECT_TRUE(bar.Timer(p.watch).Enabled());
    // A resting pointer keeps both.
    bar.Wait(50);
    EXPECT_EQ(LookShown(bar, p.surface), Shown::Hover);
    EXPECT_TRUE(bar.Timer(p.watch).Enabled());
}

TEST_P(EachPart, LeavingTheControlEndsTheHoverLookWithinOneTick) {
    const PartCase& p = GetParam();
    HoverBar bar;
    bar.MoveOver(p.surface);
    bar.MoveOutside();
    // No notification reaches the control: only the watch can notice.
    EXPECT_EQ(LookShown(bar, p.surface), Shown::Hover);
    bar.Wait(HoverWatchIntervalMs);
    EXPECT_EQ(LookShown(bar, p.surface), Shown::Normal);
    EXPECT_FALSE(bar.Timer(p.watch).Enabled());
}

TEST_P(EachPart, RestingPointerCostsNoRepaintAndLeavingCostsExactlyOne) {
    // Every repaint clears each surface once, so Cls counts repaints.
    const PartCase& p = GetParam();
    HoverBar bar;
    bar.MoveOver(p.surface);
    const auto& counts = bar.Surface(SurfaceIndex::Picture4).Counts();
    const int atRest = counts.cls;
    bar.Wait(50);
    EXPECT_EQ(counts.cls, atRest);
    bar.MoveOutside();
    bar.Wait(50);
    EXPECT_EQ(counts.cls, atRest + 1);
}

TEST_P(EachPart, MovingOntoTheTrackRepaintsThePartNormalAndItsWatchStopsAtTheNextTick) {
    const PartCase& p = GetParam();
    HoverBar bar;
    bar.MoveOver(p.surface);
    bar.PointAtBareTrack();
    EXPECT_EQ(LookShown(bar, p.surface), Shown::Normal);
    EXPECT_TRUE(bar.Timer(p.watch).Enabled());
    bar.Wait(HoverWatchIntervalMs);
    EXPECT_FALSE(bar.Timer(p.watch).Enabled());
    EXPECT_EQ(LookShown(bar, p.surface), Shown::Normal);
}

TEST_P(EachPart, WindowOpenedOverTheRestingPointerEndsTheHoverLook) {
    const PartCase& p = GetParam();
    HoverBar bar;
    bar.MoveOver(p.surface);
    const host::POINT at = bar.ClientPointOf(p.surface, -1, -1);
    headless::Window& dialog = bar.Desk().OpenCoveringWindow(headless::HeadlessSite::ClientScreenX + at.x - 5,
                                                             headless::HeadlessSite::ClientScreenY + at.y - 5, 10, 10);
    bar.Wait(HoverWatchIntervalMs);
    EXPECT_EQ(LookShown(bar, p.surface), Shown::Normal);
    EXPECT_FALSE(bar.Timer(p.watch).Enabled());

    // Closing it sends no notification; the next move over the part hovers again.
    bar.Desk().DestroyWindow(dialog);
    bar.Wait(20);
    EXPECT_EQ(LookShown(bar, p.surface), Shown::Normal);
    bar.MoveOver(p.surface);
    EXPECT_EQ(LookShown(bar, p.surface), Shown::Hover);
    EXPECT_TRUE(bar.Timer(p.watch).Enabled());
}

TEST_P(EachPart, PressedPartKeepsItsWatchAndShowsNormalOnceThePointerLeaves) {
    const PartCase& p = GetParam();
    HoverBar bar;
    bar.MoveOver(p.surface);
    bar.Press();
    EXPECT_EQ(LookShown(bar, p.surface), Shown::Pressed);
    // The watch started before the press keeps polling.
    bar.Wait(5);
    EXPECT_TRUE(bar.Timer(p.watch).Enabled());

    bar.MoveOffSideways(p.surface);
    EXPECT_EQ(LookShown(bar, p.surface), Shown::Normal);
    bar.Wait(HoverWatchIntervalMs);
    EXPECT_FALSE(bar.Timer(p.watch).Enabled());

    // Back over it while still held: pressed again, and the pressed look starts no watch.
    bar.MoveOver(p.surface);
    EXPECT_EQ(LookShown(bar, p.surface), Shown::Pressed);
    EXPECT_FALSE(bar.Timer(p.watch).Enabled());

    // Released over the part: hover look, watch running again.
    bar.Release();
    EXPECT_EQ(LookShown(bar, p.surface), Shown::Hover);
    EXPECT_TRUE(bar.Timer(p.watch).Enabled());
}

INSTANTIATE_TEST_SUITE_P(HoverWatch, EachPart, ::testing::ValuesIn(HoverableParts), PartName);

TEST(HoverLook, NoPartHoversWhileAnotherIsHeldOrTheTrackIsPressed) {
    const struct {
        const char* name;
        SurfaceIndex pressed;
        int x, y;  // in the pressed surface's own pixels, -1 for its middle
    } holds[] = {
        {"UpArrowHeld", SurfaceIndex::Picture1, -1, -1},
        {"DownArrowHeld", SurfaceIndex::Picture3, -1, -1},
        {"TrackPressedBeforeTheThumb", SurfaceIndex::Picture4, 8, 50},
    };
    for (const auto& h : holds) {
        for (const PartCase& p : HoverableParts) {
            if (p.surface == h.pressed) continue;
            SCOPED_TRACE(std::string(h.name) + ", pointer over " + p.name);
            HoverBar bar;
            bar.MoveOver(h.pressed, h.x, h.y);
            bar.Press();
            bar.MoveOver(p.surface);
            EXPECT_EQ(LookShown(bar, p.surface), Shown::Normal);
            EXPECT_FALSE(bar.Timer(p.watch).Enabled());
        }
    }
}

}  // namespace
}  // namespace velmora::testing
