// The control's answers to its container's notifications, in the order a
// container drives them: creation, Initialize, InitProperties or
// ReadProperties, then Resize, Show and the rest.
#include <gtest/gtest.h>

#include "forms/MemoryPropertyBag.h"
#include "support/TestBar.h"

namespace velmora::testing {

namespace {

constexpr SurfaceIndex AllSurfaces[] = {SurfaceIndex::Picture1, SurfaceIndex::Picture2, SurfaceIndex::Picture3,
                                        SurfaceIndex::Picture4};

}  // namespace

TEST(NewControl, HasTheDefaultsOfAFreshlyPlacedScrollbar) {
    TestBar bar;
    EXPECT_EQ(bar->Min(), 0.0);
    EXPECT_EQ(bar->Max(), 100.0);
    EXPECT_EQ(bar->Value(), 0.0);
    EXPECT_EQ(bar->SmallChange(), 1);
    EXPECT_EQ(bar->LargeChange(), 10);
    EXPECT_EQ(bar->TrackColor(), 0x80000014u);
    EXPECT_EQ(bar->StateOver(), Raised);
    EXPECT_EQ(bar->StateNormal(), Raised);
    EXPECT_EQ(bar->StateDown(), Sunken);
    EXPECT_EQ(bar->UsePictureUp(), False);
    EXPECT_EQ(bar->UsePictureDown(), False);
    EXPECT_EQ(bar->UsePictureThumb(), False);
    EXPECT_FALSE(bar->UpButtonNormal() || bar->UpButtonHover() || bar->UpButtonDown());
    EXPECT_FALSE(bar->DownButtonNormal() || bar->DownButtonHover() || bar->DownButtonDown());
    EXPECT_FALSE(bar->ThumbButtonNormal() || bar->ThumbButtonHover() || bar->ThumbButtonDown());
    EXPECT_FALSE(bar->BackgroundPicture());
    EXPECT_EQ(bar->Orientation(), Verticle);
    EXPECT_EQ(bar.Rec().ThumbPos, 0.0);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture2).Top(), 0);
}

TEST(Initialize, TurnsBordersOffAndRepaintsTheZeroRecord) {
    TestBar bar(Placement{17, 81, false});
    for (SurfaceIndex s : AllSurfaces) bar.Surface(s).SetBorderStyle(1);
    bar->Initialize();
    for (SurfaceIndex s : AllSurfaces) EXPECT_EQ(bar.Surface(s).BorderStyle(), 0);
    EXPECT_EQ(Repaints(bar), 1);
    // Min and Max are both 0: the repaint meets a zero range and goes on,
    // laying the parts out and keeping Value at Min.
    EXPECT_EQ(bar->Value(), 0.0);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture3).Top(), 64);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture4).Height(), 47);
}

TEST(InitProperties, PutsTheThumbAtTheStartOfTheTrackWithoutRepainting) {
    TestBar bar(Placement{17, 81, false});
    bar->Initialize();
    bar.Surface(SurfaceIndex::Picture2).SetTop(20);
    bar.Surface(SurfaceIndex::Picture2).SetLeft(3);
    const int repaints = Repaints(bar);
    bar->InitProperties();
    EXPECT_EQ(Repaints(bar), repaints);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture2).Top(), 0);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture2).Left(), 0);
    EXPECT_EQ(bar->Max(), 100.0);
    EXPECT_TRUE(bar.Site().ChangedLog().empty()) << "defaults are not changes of the document";
}

// Show and the further one-argument notification only repaint.
TEST(RepaintingNotifications, RepaintOnceAndChangeNothing) {
    const struct {
        const char* name;
        void (*notify)(ctlScrollbar&);
    } cases[] = {
        {"Show", [](ctlScrollbar& b) { b.Show(); }},
        {"AmbientChanged", [](ctlScrollbar& b) { b.AmbientChanged("BackColor"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBar bar(17, 217);
        bar->Value(30);
        bar.Site().ClearLogs();
        const ControlRecord before = bar.Rec();
        const int repaints = Repaints(bar);
        c.notify(bar.Control());
        EXPECT_EQ(Repaints(bar) - repaints, 1);
        EXPECT_EQ(bar.Rec().Value, before.Value);
        EXPECT_EQ(bar.Rec().ThumbPos, before.ThumbPos);
        EXPECT_TRUE(bar.Site().ChangedLog().empty());
        EXPECT_EQ(bar.Site().ResizeCount(), 0);
    }
}

TEST(ReadProperties, LoadsASavedHorizontalBarAndShowsIt) {
    TestBar bar(Placement{200, 17, false});
    bar->Initialize();
    headless::MemoryPropertyBag bag;
    bag.Set("Orientation", int32_t(1));
    bag.Set("Value", 50.0);
    bar->ReadProperties(bag);
    bar->Resize();
    bar->Show();
    EXPECT_EQ(bar->Orientation(), Horizontal);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture1).Left(), 0);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture3).Left(), 200 - 17);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture4).Width(), 200 - 34);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture4).Height(), 17);
    EXPECT_EQ(bar->Value(), 50.0);
    // Half of the travel, 166 - 17 pixels.
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture2).Left(), Single(149 * 0.5));
}

TEST(Resize, RepaintsForTheNewSizeAndKeepsTheThumbInPixels) {
    TestBar bar(17, 217);
    bar->Value(50);
    const double thumbPx = bar.Rec().ThumbPos;
    bar.Site().ResizeClient(17, 383);  // the travel doubles, 166 to 332
    EXPECT_EQ(bar.Rec().ThumbPos, thumbPx);
    EXPECT_EQ(bar->Value(), 25.0);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture3).Top(), 383 - 17);
}

}  // namespace velmora::testing
