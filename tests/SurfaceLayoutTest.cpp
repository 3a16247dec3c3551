// Placement of the four surfaces: the buttons at the two ends of the bar,
// the track in all the room between them, the thumb inside the track.
#include <gtest/gtest.h>

#include "support/FakePicture.h"
#include "support/TestBar.h"

namespace velmora::testing {

namespace {

// Equality is exact on all four floats, which suffices because the layouts compared here land on
// whole pixels.
struct Rect {
    float left, top, width, height;
    bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.left << ", " << r.top << ") " << r.width << " x " << r.height;
}

// Returns a copy, so a result taken before a change can be compared afterwards. The thumb's
// position is measured from the track, the others from the control.
Rect Geometry(TestBar& bar, SurfaceIndex index) {
    auto& s = bar.Surface(index);
    return {s.Left(), s.Top(), s.Width(), s.Height()};
}

// A new control is laid out vertically first, and the minimum length then
// makes it taller; turning it and sizing it back gives a horizontal bar.
void TurnHorizontal(TestBar& bar, int widthPx, int heightPx, OrientType orientation = Horizontal) {
    // Orientation has to change first: a bar still vertical when it gets a height of 17 would be
    // lengthened again.
    bar->Orientation(orientation);
    bar.Site().ResizeClient(widthPx, heightPx);
}

}  // namespace

TEST(FirstLayout, VerticalControlOfTheDesignSizeReplacesTheDesignPositions) {
    TestBar bar(17, 81);
    EXPECT_EQ(Geometry(bar, SurfaceIndex::Picture1), (Rect{0, 0, 17, 17}));
    EXPECT_EQ(Geometry(bar, SurfaceIndex::Picture3), (Rect{0, 64, 17, 17}));
    EXPECT_EQ(Geometry(bar, SurfaceIndex::Picture4), (Rect{0, 17, 17, 47}));
    EXPECT_EQ(Geometry(bar, SurfaceIndex::Picture2), (Rect{0, 0, 17, 17}));
}

TEST(FirstLayout, HorizontalControlLaysTheSamePartsAlongX) {
    TestBar bar(81, 17);
    TurnHorizontal(bar, 81, 17);
    EXPECT_EQ(Geometry(bar, SurfaceIndex::Picture1), (Rect{0, 0, 17, 17}));
    EXPECT_EQ(Geometry(bar, SurfaceIndex::Picture3), (Rect{64, 0, 17, 17}));
    EXPECT_EQ(Geometry(bar, SurfaceIndex::Picture4), (Rect{17, 0, 47, 17}));
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture2).Width(), 17);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture2).Height(), 17);
}

TEST(FirstLayout, AnyOrientationOtherThanZeroIsHorizontal) {
    TestBar bar(81, 17);
    // A layout that compared with Horizontal instead of testing for zero would treat 7 as vertical
    // and fail here.
    TurnHorizontal(bar, 81, 17, OrientType(7));
    EXPECT_EQ(Geometry(bar, SurfaceIndex::Picture3), (Rect{64, 0, 17, 17}));
    EXPECT_EQ(Geometry(bar, SurfaceIndex::Picture4), (Rect{17, 0, 47, 17}));
}

TEST(BevelSizing, EveryPartIsSeventeenLongAndAsThickAsTheControl) {
    struct Case {
        int width, height;
        OrientType orientation;
        float partWidth, partHeight;
    };
    // In the last row the parts are 6 x 17: the fixed 17 runs along the bar, however thin the
    // control is.
    const Case cases[] = {{25, 120, Verticle, 25, 17}, {120, 20, Horizontal, 17, 20}, {6, 90, Verticle, 6, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        TestBar bar(c.width, c.height);
        TurnHorizontal(bar, c.width, c.height, c.orientation);
        for (SurfaceIndex part : {SurfaceIndex::Picture1, SurfaceIndex::Picture2, SurfaceIndex::Picture3}) {
            EXPECT_EQ(bar.Surface(part).Width(), c.partWidth);
            EXPECT_EQ(bar.Surface(part).Height(), c.partHeight);
        }
    }
}

TEST(PictureSizing, ButtonsKeepTheirOwnCrossSizeAndTheTrackFillsTheControl) {
    // A 30 x 12 pixel up button (794 x 317 HIMETRIC) on a control 17 wide.
    TestBar bar(17, 120);
    // A HIMETRIC unit is 0.01 mm, so at 96 dpi 794 * 96 / 2540 gives 30.01 and 317 * 96 / 2540
    // gives 11.98, rounded to 30 x 12.
    bar->UpButtonNormal(MakeFakePicture({.widthHimetric = 794, .heightHimetric = 317}));
    bar->UsePictureUp(host::True);
    EXPECT_EQ(Geometry(bar, SurfaceIndex::Picture1), (Rect{0, 0, 30, 12}));
    // Only the button's 12 px along the bar shorten the track, to 91; its 30 px width reaches past
    // the 17 px control.
    EXPECT_EQ(Geometry(bar, SurfaceIndex::Picture4), (Rect{0, 12, 17, 120 - 17 - 12}));
    EXPECT_EQ(Geometry(bar, SurfaceIndex::Picture3), (Rect{0, 103, 17, 17}));
}

TEST(PictureSizing, DownButtonPictureMovesTheButtonToEndAtTheFarEdge) {
    TestBar bar(120, 20);
    TurnHorizontal(bar, 120, 20);
    bar->DownButtonNormal(MakeFakePicture({.widthHimetric = 847, .heightHimetric = 423}));  // 32 x 16
    bar->UsePictureDown(host::True);
    // The button starts at 120 - 32 = 88, so the track, from 17, gets 88 - 17 = 71.
    EXPECT_EQ(Geometry(bar, SurfaceIndex::Picture3), (Rect{88, 0, 32, 16}));
    EXPECT_EQ(Geometry(bar, SurfaceIndex::Picture4), (Rect{17, 0, 71, 20}));
}

TEST(ShortControl, VerticalTrackTakesTheNewWidthAndKeepsItsHeight) {
    // Only created and initialised: the minimum length has not been enforced,
    // so the track asks for a negative height, which the surface refuses.
    TestBar bar(Placement{30, 20, false});
    // Has to be read before Initialize, whose layout asks for 20 - 17 - 17 = -14 and leaves this
    // height standing.
    const float heightBefore = bar.Surface(SurfaceIndex::Picture4).Height();
    bar->Initialize();
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture4).Width(), 30);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture4).Height(), heightBefore);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture3).Top(), 3);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture4).Top(), 17);
}

TEST(ShortControl, HorizontalTrackKeepsItsWholeSize) {
    TestBar bar(Placement{20, 30, false});
    bar->Initialize();
    // Taken after Initialize, because that first, vertical layout already sets the track's width.
    // The turn then asks for a width of 20 - 34 = -14, and the refusal leaves the height unchanged
    // too, unlike the vertical case above.
    const Rect before = Geometry(bar, SurfaceIndex::Picture4);
    bar->Orientation(Horizontal);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture4).Width(), before.width);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture4).Height(), before.height);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture3).Left(), 3);
}

TEST(ThumbPlacement, OnlyTheAlongCoordinateFollowsThePosition) {
    TestBar bar(17, 251);
    bar->Value(37);
    // The track is 251 - 34 = 217 long and the thumb 17, leaving 200 px of travel for the range 0
    // to 100: at 2 px per unit, 37 gives 74.
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture2).Top(), 74);
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture2).Left(), 0);
}

}  // namespace velmora::testing
