// The wheel from a host to the bar: the place hands each turn, with its
// lines per notch, to the bar on it, which steps by its one rule wherever on
// the bar the pointer is. A control with no bar on its place hears nothing
// of the wheel: the control has no wheel of its own.
#include <gtest/gtest.h>

#include <velmora1/Bar.h>

#include "core/ctlScrollbar.h"
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include "support/TestBar.h"

namespace velmora::testing {
namespace {

headless::HeadlessSite& SiteOf(Bar& bar) { return dynamic_cast<headless::HeadlessSite&>(bar.Place()); }

void MoveOver(headless::Desktop& desktop, Bar& bar, SurfaceIndex surface) {
    const headless::Window& w = SiteOf(bar).Surface(surface).GetWindow();
    const host::POINT origin = desktop.ScreenOrigin(w);
    desktop.MovePointer(origin.x + w.width / 2, origin.y + w.height / 2);
}

TEST(WheelThroughThePlace, ATurnOverAnyPartStepsTheBarByNotchesTimesLinesWithOneChange) {
    struct Case {
        const char* name;
        SurfaceIndex part;
        double value;
        int notches, lines;
        double expected;
        int changes;
    };
    const Case cases[] = {
        {"down over the track", SurfaceIndex::Picture4, 50, 2, 3, 62, 1},   // 50 + 2 x 3 x 2
        {"up over the thumb", SurfaceIndex::Picture2, 50, -1, 3, 44, 1},
        {"over an arrow, one line", SurfaceIndex::Picture1, 50, 1, 1, 52, 1},
        {"past the end", SurfaceIndex::Picture3, 90, 4, 3, 100, 1},
        {"at the start, back", SurfaceIndex::Picture4, 0, -3, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Desktop desktop;
        Bar bar(desktop, {.widthPx = 17, .heightPx = 200, .value = c.value, .smallChange = 2});
        std::vector<double> changes;
        bar.onChange = [&](double v) { changes.push_back(v); };
        MoveOver(desktop, bar, c.part);
        desktop.TurnWheel(c.notches, c.lines);
        EXPECT_EQ(bar.Value(), c.expected);
        EXPECT_EQ(changes, std::vector<double>(c.changes, c.expected));
        EXPECT_EQ(SiteOf(bar).EventCount(host::ControlEvent::Change), c.changes);
        EXPECT_EQ(SiteOf(bar).EventCount(host::ControlEvent::Scroll), 0);
    }
}

TEST(WheelThroughThePlace, ABareControlOnAPlaceHearsNothingOfIt) {
    TestBar bare(Placement{.widthPx = 17, .heightPx = 200, .placeNew = false});
    bare->Initialize();
    bare->InitProperties();
    bare->Resize();
    bare->Show();
    bare->Value(50);
    bare.Site().ClearLogs();
    bare.MoveOver(SurfaceIndex::Picture3);
    bare.Desk().TurnWheel(2, 3);
    bare.Desk().TurnWheel(-1, 3);
    EXPECT_EQ(bare->Value(), 50);
    EXPECT_EQ(bare.Changes(), 0);
    EXPECT_EQ(bare.Site().ChangedLog(), std::vector<std::string>{});
    // The same place with a listener gets each turn.
    struct Turns final : host::WheelListener {
        std::vector<std::pair<int, int>> seen;
        void WheelTurned(int notches, int lines) override { seen.emplace_back(notches, lines); }
    } turns;
    bare.Site().SetWheelListener(&turns);
    bare.Desk().TurnWheel(2, 3);
    bare.Desk().TurnWheel(-1, 7);
    bare.Site().SetWheelListener(nullptr);
    EXPECT_EQ(turns.seen, (std::vector<std::pair<int, int>>{{2, 3}, {-1, 7}}));
    EXPECT_EQ(bare->Value(), 50);
}

}  // namespace
}  // namespace velmora::testing
