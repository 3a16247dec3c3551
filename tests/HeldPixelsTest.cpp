// What a bar on the headless window tree holds of its pixels: a bevelled
// bar's surfaces keep only what they drew, in any colours and through its
// looks, and show what they showed until they are drawn again; a surface
// with a picture keeps its pixels.
#include <gtest/gtest.h>

#include <velmora1/Bar.h>
#include "core/ctlScrollbar.h"
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include "raster/PixelImage.h"
#include "raster/RasterPicture.h"
#include "raster/SystemColors.h"

namespace velmora::testing {

namespace {

using headless::HeadlessSite;
using host::SurfaceIndex;

constexpr SurfaceIndex All[] = {SurfaceIndex::Picture1, SurfaceIndex::Picture2, SurfaceIndex::Picture3,
                                SurfaceIndex::Picture4};

raster::SystemScheme Dark() {
    raster::SystemScheme scheme = raster::detail::ClassicScheme;
    scheme[15] = 0x303030;  // button face
    scheme[16] = 0x101010;  // button shadow
    scheme[18] = 0xE0E0E0;  // button text
    scheme[20] = 0x505050;  // 3D highlight
    return scheme;
}

HeadlessSite& SiteOf(Bar& bar) { return dynamic_cast<HeadlessSite&>(bar.Place()); }

int SurfacesHoldingPixels(HeadlessSite& site) {
    int n = 0;
    for (SurfaceIndex s : All) n += site.Surface(s).HoldsPixels() ? 1 : 0;
    return n;
}

void PointAt(headless::Desktop& desk, HeadlessSite& site, SurfaceIndex s) {
    const host::POINT at = desk.ScreenOrigin(site.Surface(s).GetWindow());
    desk.MovePointer(at.x + 4, at.y + 4);
}

// Made in the classic colours and in others given before it: created,
// resized, hovered, pressed and released, it never holds pixels.
TEST(HeldPixels, ABevelledBarHoldsNoneThroughItsLooks) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "classic");
        headless::Desktop desk;
        if (dark) desk.SetScheme(Dark());
        Bar bar(desk, BarOptions{.widthPx = 17, .heightPx = 81});
        HeadlessSite& site = SiteOf(bar);
        EXPECT_EQ(SurfacesHoldingPixels(site), 0) << "created";
        bar.Resize(17, 251);
        EXPECT_EQ(SurfacesHoldingPixels(site), 0) << "resized";
        PointAt(desk, site, SurfaceIndex::Picture3);
        desk.PressButton(host::MouseButton::Left);
        EXPECT_EQ(SurfacesHoldingPixels(site), 0) << "pressed";
        desk.ReleaseButton(host::MouseButton::Left);
        desk.Advance(1000);
        EXPECT_EQ(SurfacesHoldingPixels(site), 0) << "released";
        const raster::PixelImage shot = site.Screenshot();
        EXPECT_EQ(shot.At(8, 150), raster::ResolveOleColor(host::SystemColor(20), dark ? Dark() : raster::detail::ClassicScheme))
            << "the track in the scheme's 3D highlight";
    }
}

// The scheme changes where the surfaces draw from: what they show keeps
// its colours until the control draws again, then shows the new ones.
TEST(HeldPixels, ANewSchemeShowsAtTheNextRepaintAndNotBefore) {
    headless::Desktop desk;
    Bar bar(desk, BarOptions{.widthPx = 17, .heightPx = 251});
    HeadlessSite& site = SiteOf(bar);
    const raster::PixelImage before = site.Screenshot();
    desk.SetScheme(Dark());
    EXPECT_EQ(site.Screenshot().pixels, before.pixels);
    bar.Control().AmbientChanged("SystemColors");
    const raster::PixelImage after = site.Screenshot();
    EXPECT_NE(after.pixels, before.pixels);
    EXPECT_EQ(after.At(8, 150), Dark()[20]);
    EXPECT_EQ(SurfacesHoldingPixels(site), 0) << "drawn again: the drawings stand for the pixels";
}

TEST(HeldPixels, ASurfaceWithAPictureKeepsItsPixels) {
    headless::Desktop desk;
    Bar bar(desk, BarOptions{.widthPx = 17, .heightPx = 251});
    HeadlessSite& site = SiteOf(bar);
    bar.Control().BackgroundPicture(raster::MakeSolidPicture(10, 10, 0xC0D0E0));
    EXPECT_TRUE(site.Surface(SurfaceIndex::Picture4).HoldsPixels()) << "the tiled track";
    EXPECT_FALSE(site.Surface(SurfaceIndex::Picture1).HoldsPixels()) << "the bevelled arrow";
}

}  // namespace

}  // namespace velmora::testing
