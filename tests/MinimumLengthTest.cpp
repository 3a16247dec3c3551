// On Resize the control lengthens itself to hold both buttons, the thumb and
// 10 pixels of free track; only a Resize enforces it.
#include <gtest/gtest.h>

#include <velmora1/host/HostError.h>
#include "raster/RasterPicture.h"
#include "support/TestBar.h"

namespace velmora::testing {

namespace {

// Skins whose buttons are 20 pixels and whose thumb is 30 pixels long.
void SkinWith20And30PixelParts(TestBar& bar, bool vertical) {
    auto along = [&](int lengthPx) {
        return vertical ? raster::MakeSolidPicture(17, lengthPx, 0x404040)
                        : raster::MakeSolidPicture(lengthPx, 17, 0x404040);
    };
    bar->UpButtonNormal(along(20));
    bar->DownButtonNormal(along(20));
    bar->ThumbButtonNormal(along(30));
    bar->UsePictureUp(True);
    bar->UsePictureDown(True);
    bar->UsePictureThumb(True);
}

}  // namespace

// The minimum is 17 + 17 + 17 + 10 = 61 pixels with bevels and
// 20 + 20 + 30 + 10 = 80 with the skins. At the minimum the handler repaints
// once; one pixel short it writes the minimum as the outer length in twips,
// which delivers a nested Resize (one repaint), and then repaints again.
TEST(MinimumLength, ResizeLengthensAControlTooShortForItsParts) {
    const struct {
        const char* name;
        bool vertical;
        bool skinned;
        int minimumPx;
    } cases[] = {
        {"vertical bevels", true, false, 61},
        {"horizontal bevels", false, false, 61},
        {"vertical skins", true, true, 80},
        {"horizontal skins", false, true, 80},
    };
    for (const auto& c : cases) {
        for (int shortBy : {0, 1, 30}) {
            SCOPED_TRACE(std::string(c.name) + ", short by " + std::to_string(shortBy));
            TestBar bar = c.vertical ? TestBar(17, 200) : TestBar(200, 17);
            if (!c.vertical) bar->Orientation(Horizontal);
            if (c.skinned) SkinWith20And30PixelParts(bar, c.vertical);
            bar.Site().ClearLogs();
            const int repaints = Repaints(bar);

            const int lengthPx = c.minimumPx - shortBy;
            if (c.vertical) bar.Site().ResizeClient(17, lengthPx);
            else bar.Site().ResizeClient(lengthPx, 17);

            const Single outerTwips = c.vertical ? bar.Site().Height() : bar.Site().Width();
            const Single clientPx = c.vertical ? bar.Site().ScaleHeight() : bar.Site().ScaleWidth();
            const Single crossPx = c.vertical ? bar.Site().ScaleWidth() : bar.Site().ScaleHeight();
            EXPECT_EQ(clientPx, Single(c.minimumPx));
            EXPECT_EQ(outerTwips, Single(c.minimumPx * 15));
            EXPECT_EQ(crossPx, 17) << "the cross size is never constrained";
            if (shortBy == 0) {
                EXPECT_EQ(bar.Site().ResizeCount(), 1);
                EXPECT_EQ(Repaints(bar) - repaints, 1);
            } else {
                EXPECT_EQ(bar.Site().ResizeCount(), 2) << "the nested Resize";
                EXPECT_EQ(Repaints(bar) - repaints, 3) << "two of the handler, one of the nested Resize";
            }
            // The second repaint has laid the parts out for the new length.
            const auto& down = bar.Surface(SurfaceIndex::Picture3);
            const int secondButtonPx = c.skinned ? 20 : 17;
            EXPECT_EQ(c.vertical ? down.Top() : down.Left(), Single(c.minimumPx - secondButtonPx));
        }
    }
}

TEST(MinimumLength, CrossSizeIsNeverConstrained) {
    TestBar bar(17, 200);
    bar.Site().ResizeClient(3, 200);
    EXPECT_EQ(bar.Site().ScaleWidth(), 3);
    EXPECT_EQ(bar.Site().ScaleHeight(), 200);
    EXPECT_EQ(bar.Site().ResizeCount(), 1);
}

TEST(MinimumLength, ChangingOrientationWaitsForTheNextResize) {
    TestBar bar(17, 81);
    bar.Site().ClearLogs();
    bar->Orientation(Horizontal);
    EXPECT_EQ(bar.Site().ScaleWidth(), 17) << "width and height are not exchanged";
    EXPECT_EQ(bar.Site().ScaleHeight(), 81);
    EXPECT_EQ(bar.Site().ResizeCount(), 0);

    bar.Site().ResizeClient(17, 81);
    EXPECT_EQ(bar.Site().ScaleWidth(), 61);
    EXPECT_EQ(bar.Site().ScaleHeight(), 81);
}

TEST(MinimumLength, NewPicturesWaitForTheNextResize) {
    TestBar bar(17, 61);
    SkinWith20And30PixelParts(bar, true);
    EXPECT_EQ(bar.Site().ScaleHeight(), 61);
    bar->Resize();
    EXPECT_EQ(bar.Site().ScaleHeight(), 80);
}

TEST(MinimumLength, RefusedResizeEndsTheHandlerWithTheHostsError) {
    TestBar bar(17, 200);
    bar.Desk().Faults().Fail("Container.SetHeight");
    const int repaints = Repaints(bar);
    EXPECT_THROW(bar.Site().ResizeClient(17, 40), host::HostError);
    EXPECT_EQ(bar.Site().ScaleHeight(), 40);
    EXPECT_EQ(Repaints(bar) - repaints, 1) << "no second repaint after the failure";
}

}  // namespace velmora::testing
