// velmora::Bar's looks as an application sets them: the track's colour, the
// bevels, each part's pictures and whether it uses them. Each reaches the
// control's property and the pixels, keeps Value, and a picture the bar
// refuses changes nothing.
#include <velmora1/Bar.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/ctlScrollbar.h"
#include <velmora1/host/HostError.h>
#include "forms/MemoryPropertyBag.h"
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include "raster/PixelImage.h"
#include "raster/SystemColors.h"
#include "support/HostErrors.h"

namespace velmora::testing {

namespace {

using headless::HeadlessSite;
using host::SurfaceIndex;

HeadlessSite& SiteOf(Bar& bar) { return dynamic_cast<HeadlessSite&>(bar.Place()); }

Image Solid(int width, int height, uint32_t rgb) {
    return {width, height, std::vector<uint32_t>(size_t(width) * size_t(height), rgb)};
}

// The middle of one of the bar's surfaces, in client pixels; a point `down`
// pixels from its top edge where given.
host::POINT PointIn(headless::Desktop& desktop, Bar& bar, SurfaceIndex surface, int down = -1) {
    const headless::Window& w = SiteOf(bar).Surface(surface).GetWindow();
    const host::POINT origin = desktop.ScreenOrigin(w);
    return {origin.x - HeadlessSite::ClientScreenX + w.width / 2,
            origin.y - HeadlessSite::ClientScreenY + (down < 0 ? w.height / 2 : down)};
}

uint32_t PixelAt(Bar& bar, host::POINT p) {
    const raster::PixelImage shot = SiteOf(bar).Screenshot();
    return shot.Contains(p.x, p.y) ? shot.At(p.x, p.y) & 0x00FFFFFFu : 0xDEADBEEFu;
}

uint32_t SystemRgb(uint32_t index) { return raster::ResolveOleColor(host::SystemColor(index)); }

// Brings a part to a look with the pointer: away from the bar, over the
// part, or pressing it.
void ShowLook(headless::Desktop& desktop, Bar& bar, SurfaceIndex part, BarLook look) {
    const host::POINT p = look == BarLook::Normal ? host::POINT{-100, -100} : PointIn(desktop, bar, part);
    desktop.MovePointer(p.x + HeadlessSite::ClientScreenX, p.y + HeadlessSite::ClientScreenY);
    if (look == BarLook::Pressed) desktop.PressButton(host::MouseButton::Left);
}

SurfaceIndex SurfaceOf(BarPart part) {
    switch (part) {
        case BarPart::FirstArrow: return SurfaceIndex::Picture1;
        case BarPart::Thumb: return SurfaceIndex::Picture2;
        case BarPart::SecondArrow: return SurfaceIndex::Picture3;
    }
    return SurfaceIndex::Picture4;
}

const char* NameOf(BarPart part) {
    return part == BarPart::FirstArrow ? "first arrow" : part == BarPart::Thumb ? "thumb" : "second arrow";
}
const char* NameOf(BarLook look) {
    return look == BarLook::Normal ? "normal" : look == BarLook::Hover ? "hover" : "pressed";
}

// The control's own property behind each of the bar's pictures.
host::PictureRef ControlPicture(const ctlScrollbar& c, BarPart part, BarLook look) {
    const auto byLook = [look](PictureRef normal, PictureRef hover, PictureRef pressed) {
        return look == BarLook::Normal ? normal : look == BarLook::Hover ? hover : pressed;
    };
    switch (part) {
        case BarPart::FirstArrow: return byLook(c.UpButtonNormal(), c.UpButtonHover(), c.UpButtonDown());
        case BarPart::Thumb: return byLook(c.ThumbButtonNormal(), c.ThumbButtonHover(), c.ThumbButtonDown());
        case BarPart::SecondArrow: return byLook(c.DownButtonNormal(), c.DownButtonHover(), c.DownButtonDown());
    }
    return nullptr;
}

// A bar whose thumb sits low on a long track, so that the track's top is
// free of it, and whose value a change of the thumb's length would move
// under the control's own rule.
struct LookedBar {
    headless::Desktop desktop;
    Bar bar{desktop, {.widthPx = 17, .heightPx = 251, .maximum = 200, .value = 150}};
    int valueReports = 0;
    LookedBar() {
        bar.onValueChanged = [this](double) { ++valueReports; };
    }
};

constexpr BarPart Parts[] = {BarPart::FirstArrow, BarPart::Thumb, BarPart::SecondArrow};
constexpr BarLook Looks[] = {BarLook::Normal, BarLook::Hover, BarLook::Pressed};

}  // namespace

// Every part's picture in every look: the control holds it, the bar reads it
// back, the part shows it in that look, and Value stays.
TEST(BarLooks, EachPartsPictureInEachLookReachesTheControlAndIsShownInThatLook) {
    uint32_t colour = 0x102030;
    for (BarPart part : Parts)
        for (BarLook look : Looks) {
            SCOPED_TRACE(std::string(NameOf(part)) + ", " + NameOf(look));
            colour += 0x0A1408;
            LookedBar b;
            // A thumb picture longer than the bevel thumb changes the track.
            const Image picture = Solid(17, part == BarPart::Thumb ? 60 : 17, colour);
            b.bar.SetUsesPictures(part, true);
            b.bar.SetPicture(part, look, picture);

            const host::PictureRef held = ControlPicture(b.bar.Control(), part, look);
            ASSERT_NE(held, nullptr);
            ASSERT_NE(held->Pixels(), nullptr);
            EXPECT_EQ(held->Pixels()->height, picture.height);
            EXPECT_EQ(held->Pixels()->At(0, 0), 0xFF000000u | colour) << "opaque";
            const Image read = b.bar.Picture(part, look);
            EXPECT_EQ(read.width, picture.width);
            EXPECT_EQ(read.height, picture.height);
            EXPECT_EQ(read.pixels, picture.pixels);
            EXPECT_FALSE(read.alpha);
            for (BarLook other : Looks) {
                if (other != look) {
                    EXPECT_TRUE(b.bar.Picture(part, other).Empty()) << NameOf(other);
                }
            }
            EXPECT_EQ(b.bar.Value(), 150);
            EXPECT_EQ(b.valueReports, 0);

            ShowLook(b.desktop, b.bar, SurfaceOf(part), look);
            EXPECT_EQ(PixelAt(b.bar, PointIn(b.desktop, b.bar, SurfaceOf(part))), colour);
        }
}

// The other looks, each with a pixel that shows it: the track's, or the top
// row of a bevel, 3D light where Raised (the normal and hover default) and
// the button shadow where Sunken (the pressed default) or Etched. An arrow
// pressed would step the value, so the pressed bevel is the thumb's.
struct LookChange {
    const char* what;
    std::function<void(Bar&)> apply;
    std::function<void(const Bar&)> expectReadBack;  // the bar's getter and the control's property
    SurfaceIndex shownOn;
    BarLook shownIn;
    int down;  // pixels from the top of the surface where it shows
    uint32_t expected;
};

TEST(BarLooks, TrackEdgesAndSwitchesReachTheControlAndThePixels) {
    using namespace raster::SystemColorIndex;
    const LookChange changes[] = {
        {"track colour",
         [](Bar& b) { b.SetTrackColor(0x336699); },
         [](const Bar& b) {
             EXPECT_EQ(b.TrackColor(), 0x336699u);
             EXPECT_EQ(b.Control().TrackColor(), 0x996633u) << "red in the low byte";
         },
         SurfaceIndex::Picture4, BarLook::Normal, 4, 0x336699},
        {"track tile",
         [](Bar& b) { b.SetTrackPicture(Solid(10, 10, 0x884422)); },
         [](const Bar& b) {
             EXPECT_EQ(b.TrackPicture().pixels, Solid(10, 10, 0x884422).pixels);
             EXPECT_NE(b.Control().BackgroundPicture(), nullptr);
         },
         SurfaceIndex::Picture4, BarLook::Normal, 4, 0x884422},
        {"normal edge",
         [](Bar& b) { b.SetEdge(BarLook::Normal, Edge::Sunken); },
         [](const Bar& b) {
             EXPECT_EQ(b.EdgeOf(BarLook::Normal), Edge::Sunken);
             EXPECT_EQ(b.Control().StateNormal(), Sunken);
         },
         SurfaceIndex::Picture1, BarLook::Normal, 0, SystemRgb(ButtonShadow)},
        {"hover edge",
         [](Bar& b) { b.SetEdge(BarLook::Hover, Edge::Etched); },
         [](const Bar& b) {
             EXPECT_EQ(b.EdgeOf(BarLook::Hover), Edge::Etched);
             EXPECT_EQ(b.Control().StateOver(), Etched);
         },
         SurfaceIndex::Picture1, BarLook::Hover, 0, SystemRgb(ButtonShadow)},
        {"pressed edge",
         [](Bar& b) { b.SetEdge(BarLook::Pressed, Edge::Raised); },
         [](const Bar& b) {
             EXPECT_EQ(b.EdgeOf(BarLook::Pressed), Edge::Raised);
             EXPECT_EQ(b.Control().StateDown(), Raised);
         },
         SurfaceIndex::Picture2, BarLook::Pressed, 0, SystemRgb(Light3D)},
    };
    for (const LookChange& change : changes) {
        SCOPED_TRACE(change.what);
        LookedBar b;
        ShowLook(b.desktop, b.bar, change.shownOn, change.shownIn);
        const host::POINT p = PointIn(b.desktop, b.bar, change.shownOn, change.down);
        EXPECT_NE(PixelAt(b.bar, p), change.expected) << "not shown before the change";
        change.apply(b.bar);
        change.expectReadBack(b.bar);
        EXPECT_EQ(PixelAt(b.bar, p), change.expected);
        EXPECT_EQ(b.bar.Value(), 150);
    }
}

TEST(BarLooks, APartShowsItsPicturesOnlyWhileItUsesThem) {
    for (BarPart part : Parts) {
        SCOPED_TRACE(NameOf(part));
        LookedBar b;
        b.bar.SetPicture(part, BarLook::Normal, Solid(17, 17, 0x55AA11));
        const auto shown = [&] { return PixelAt(b.bar, PointIn(b.desktop, b.bar, SurfaceOf(part))); };
        EXPECT_FALSE(b.bar.UsesPictures(part));
        EXPECT_NE(shown(), 0x55AA11u) << "a bevel until it uses them";
        b.bar.SetUsesPictures(part, true);
        EXPECT_TRUE(b.bar.UsesPictures(part));
        for (BarPart other : Parts) EXPECT_EQ(b.bar.UsesPictures(other), other == part) << NameOf(other);
        EXPECT_EQ(shown(), 0x55AA11u);
        b.bar.SetUsesPictures(part, false);
        EXPECT_NE(shown(), 0x55AA11u);
        EXPECT_EQ(b.bar.Value(), 150);
        EXPECT_EQ(b.valueReports, 0);
    }
}

// The thumb picture above moves the thumb's track; Value staying put is the
// bar's rule, not the control's.
TEST(BarLooks, ALongerThumbPictureKeepsTheValueOnlyUnderTheKeptRule) {
    for (ValueRule rule : {ValueRule::Kept, ValueRule::FollowsThumb}) {
        LookedBar b;
        b.bar.SetValueRule(rule);
        b.bar.SetPicture(BarPart::Thumb, BarLook::Normal, Solid(17, 60, 0x336699));
        b.bar.SetUsesPictures(BarPart::Thumb, true);
        if (rule == ValueRule::Kept) EXPECT_EQ(b.bar.Value(), 150);
        else EXPECT_NE(b.bar.Value(), 150) << "the control's own rule moves it";
    }
}

TEST(BarLooks, AnEmptyImageClearsAPicture) {
    LookedBar b;
    b.bar.SetPicture(BarPart::Thumb, BarLook::Hover, Solid(17, 30, 0x123456));
    b.bar.SetTrackPicture(Solid(4, 4, 0x654321));
    for (const Image& empty : {Image{}, Image{17, 0, {}}}) {
        b.bar.SetPicture(BarPart::Thumb, BarLook::Hover, empty);
        b.bar.SetTrackPicture(empty);
        EXPECT_EQ(b.bar.Control().ThumbButtonHover(), nullptr);
        EXPECT_EQ(b.bar.Control().BackgroundPicture(), nullptr);
        EXPECT_TRUE(b.bar.Picture(BarPart::Thumb, BarLook::Hover).Empty());
    }
}

// An image whose words do not make a picture, or one larger than a picture
// file may be, is refused before the step: the property, the pixels and the
// host's log of changes stay as they were.
TEST(BarLooks, ABadPictureIsRefusedAndChangesNothing) {
    struct Bad {
        const char* what;
        Image image;
    };
    const Bad bads[] = {
        {"a negative width", {-4, 4, std::vector<uint32_t>(16, 0xFF0000)}},
        {"a pixel short", {4, 4, std::vector<uint32_t>(15, 0xFF0000)}},
        {"pixels without a size", {0, 0, std::vector<uint32_t>(3, 0xFF0000)}},
        {"too wide", Solid(16385, 1, 0xFF0000)},
        {"too many pixels", Solid(8192, 2049, 0xFF0000)},
    };
    LookedBar b;
    b.bar.SetUsesPictures(BarPart::Thumb, true);
    b.bar.SetPicture(BarPart::Thumb, BarLook::Normal, Solid(17, 30, 0x00FF00));
    b.bar.SetTrackPicture(Solid(8, 8, 0x0000FF));
    const host::PictureRef thumb = b.bar.Control().ThumbButtonNormal();
    const host::PictureRef track = b.bar.Control().BackgroundPicture();
    const raster::PixelImage before = SiteOf(b.bar).Screenshot();
    SiteOf(b.bar).ClearLogs();
    for (const Bad& bad : bads) {
        SCOPED_TRACE(bad.what);
        EXPECT_EQ(HostErrorNumberOf([&] { b.bar.SetPicture(BarPart::Thumb, BarLook::Normal, bad.image); }),
                  host::ErrorNumber::InvalidPicture);
        EXPECT_EQ(HostErrorNumberOf([&] { b.bar.SetTrackPicture(bad.image); }), host::ErrorNumber::InvalidPicture);
        EXPECT_EQ(b.bar.Control().ThumbButtonNormal(), thumb);
        EXPECT_EQ(b.bar.Control().BackgroundPicture(), track);
        EXPECT_TRUE(SiteOf(b.bar).ChangedLog().empty()) << "no property was changed";
        EXPECT_EQ(SiteOf(b.bar).Screenshot().pixels, before.pixels);
    }
    EXPECT_EQ(b.bar.Value(), 150);
}

TEST(BarLooks, TheDefaultTrackColourReadsAsItsSystemColourAndOneBeyondRgbIsRefused) {
    LookedBar b;
    const host::OleColor systemColour = b.bar.Control().TrackColor();
    EXPECT_EQ(b.bar.TrackColor(), SystemRgb(raster::SystemColorIndex::Highlight3D))
        << "the 3D highlight, as the bar shows it";
    for (uint32_t beyond : {0x01000000u, host::SystemColor(raster::SystemColorIndex::Highlight3D)}) {
        EXPECT_EQ(HostErrorNumberOf([&] { b.bar.SetTrackColor(beyond); }), host::ErrorNumber::InvalidPropertyValue)
            << std::hex << beyond;
        EXPECT_EQ(b.bar.Control().TrackColor(), systemColour) << "still the system colour";
    }
}

// A saved form keeps each picture's pixels, translucent ones with their
// alpha, and the other looks.
TEST(BarLooks, ASavedFormKeepsThePicturesAndLooks) {
    Image translucent{3, 2, {0x00FF0000, 0x01000000, 0x80102030, 0xFE405060, 0xFF708090, 0x7FFFFFFF}, true};
    const Image opaque = Solid(17, 17, 0x2468AC);
    headless::Desktop desktop;
    headless::MemoryPropertyBag form;
    {
        Bar saved(desktop, {.widthPx = 17, .heightPx = 251});
        saved.SetPicture(BarPart::FirstArrow, BarLook::Hover, translucent);
        saved.SetPicture(BarPart::SecondArrow, BarLook::Normal, opaque);
        saved.SetUsesPictures(BarPart::SecondArrow, true);
        saved.SetEdge(BarLook::Pressed, Edge::FlatSunken);
        saved.SetTrackColor(0xA0B0C0);
        saved.Save(form);
    }
    Bar loaded(desktop, {.widthPx = 17, .heightPx = 251, .savedForm = &form});
    const Image hover = loaded.Picture(BarPart::FirstArrow, BarLook::Hover);
    EXPECT_TRUE(hover.alpha);
    EXPECT_EQ(hover.width, 3);
    EXPECT_EQ(hover.pixels, translucent.pixels);
    const Image normal = loaded.Picture(BarPart::SecondArrow, BarLook::Normal);
    EXPECT_FALSE(normal.alpha);
    EXPECT_EQ(normal.pixels, opaque.pixels);
    EXPECT_TRUE(loaded.UsesPictures(BarPart::SecondArrow));
    EXPECT_FALSE(loaded.UsesPictures(BarPart::FirstArrow));
    EXPECT_EQ(loaded.EdgeOf(BarLook::Pressed), Edge::FlatSunken);
    EXPECT_EQ(loaded.TrackColor(), 0xA0B0C0u);
}

}  // namespace velmora::testing
