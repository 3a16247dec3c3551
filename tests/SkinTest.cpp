// Skins loaded from a folder: the documented file names and sizes, the
// optional manifest, and a missing hover or pressed look drawn with the
// normal picture.
#include <velmora1/Bar.h>
#include <velmora1/Skin.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/ctlScrollbar.h"
#include <velmora1/host/HostError.h>
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include "raster/ImageCodec.h"
#include "support/HostErrors.h"

namespace velmora::testing {

namespace {

namespace fs = std::filesystem;
using host::SurfaceIndex;

// The -1 for a null reference matches no real picture size, so a picture that was not loaded fails
// the size comparison instead of being dereferenced.
int WidthPx(const Skin::PictureRef& p) { return p ? p->Pixels()->width : -1; }
int HeightPx(const Skin::PictureRef& p) { return p ? p->Pixels()->height : -1; }

// A scratch skin folder, removed with the test.
class SkinFolder {
public:
    // The folder is emptied before use because a run that was killed never reached the destructor,
    // and a leftover picture would be loaded with the new ones. The path depends on the name
    // alone, so two live folders of one name would wipe each other.
    explicit SkinFolder(const std::string& name)
        : path_(fs::path(VELMORA_BINARY_DIR) / "test-skins" / name) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~SkinFolder() { fs::remove_all(path_); }
    // The colour is given as 0xRRGGBB and made opaque here: 0x3366AA is stored as 0xFF3366AA. The
    // bytes are PNG whatever extension the name has, which is why the BMP test writes its own
    // file.
    void Picture(const std::string& file, int w, int h, uint32_t rgb) const {
        raster::WriteFileBytes((path_ / file).string(), raster::EncodePng(raster::PixelImage(w, h, 0xFF000000u | rgb)));
    }
    // The text is written byte for byte, with nothing parsed or added, so a test can also store a
    // manifest that is broken JSON.
    void Text(const std::string& file, const std::string& text) const {
        raster::WriteFileBytes((path_ / file).string(), std::vector<uint8_t>(text.begin(), text.end()));
    }
    std::string Path() const { return path_.string(); }

private:
    fs::path path_;
};

}  // namespace

TEST(SkinFolder, TheDemoSkinHasEveryPictureAtItsDocumentedSize) {
    const Skin skin = Skin::FromFolder(std::string(VELMORA_SOURCE_DIR) + "/resources/skins");
    EXPECT_EQ(skin.name, "skins");
    // Arrows and track tile are square, so one expected size serves both orientations. The thumb
    // is not, and is checked apart below: 17 x 30 in the vertical set, 30 x 17 in the horizontal
    // one.
    for (const Skin::Set* set : {&skin.vertical, &skin.horizontal}) {
        for (const Skin::Looks* arrow : {&set->firstArrow, &set->secondArrow})
            for (const Skin::PictureRef& look : {arrow->normal, arrow->hover, arrow->pressed}) {
                EXPECT_EQ(WidthPx(look), 16);
                EXPECT_EQ(HeightPx(look), 16);
            }
        EXPECT_EQ(WidthPx(set->trackTile), 10);
        EXPECT_EQ(HeightPx(set->trackTile), 10);
    }
    for (const Skin::PictureRef& look : {skin.vertical.thumb.normal, skin.vertical.thumb.hover, skin.vertical.thumb.pressed}) {
        EXPECT_EQ(WidthPx(look), 17);
        EXPECT_EQ(HeightPx(look), 30);
    }
    for (const Skin::PictureRef& look :
         {skin.horizontal.thumb.normal, skin.horizontal.thumb.hover, skin.horizontal.thumb.pressed}) {
        EXPECT_EQ(WidthPx(look), 30);
        EXPECT_EQ(HeightPx(look), 17);
    }
    // Three different looks, not one picture three times.
    EXPECT_NE(skin.vertical.thumb.normal, skin.vertical.thumb.hover);
}

TEST(SkinFolder, AMissingHoverOrPressedLookIsTheNormalOne) {
    SkinFolder folder("normals-only");
    folder.Picture("thumb-normal.png", 17, 30, 0x3366AA);
    folder.Picture("up-normal.png", 16, 16, 0x113355);
    // A file name is the part, then the look: "up-down" is the pressed look of the up arrow. The
    // down arrow's own pictures would start with "down-", and this folder has none, so the second
    // arrow must stay empty.
    folder.Picture("up-down.png", 16, 16, 0x001122);
    const Skin skin = Skin::FromFolder(folder.Path());
    // The references themselves are compared, not sizes or colours, so a filled-in look has to
    // equal the normal picture's reference. The up arrow shows the mixed case: its hover look is
    // filled in while its given pressed look is kept.
    EXPECT_EQ(skin.vertical.thumb.hover, skin.vertical.thumb.normal);
    EXPECT_EQ(skin.vertical.thumb.pressed, skin.vertical.thumb.normal);
    EXPECT_EQ(skin.vertical.firstArrow.hover, skin.vertical.firstArrow.normal);
    EXPECT_NE(skin.vertical.firstArrow.pressed, skin.vertical.firstArrow.normal);
    EXPECT_FALSE(skin.vertical.secondArrow.normal) << "a part without pictures stays a bevel";
    EXPECT_FALSE(skin.horizontal.secondArrow.normal) << "nor is one made for the horizontal bar";
}

TEST(SkinFolder, AThumbWithOnlyItsNormalPictureIsDrawnWithItWhenHovered) {
    SkinFolder folder("hover-fill");
    folder.Picture("thumb-normal.png", 17, 30, 0x3366AA);
    Skin skin = Skin::FromFolder(folder.Path());
    // Even a skin put together by hand, without the folder's filling.
    skin.vertical.thumb.hover = nullptr;
    headless::Desktop desktop;
    // The bar gets the desktop by reference and the skin by address, so both are declared before
    // it and are destroyed after it.
    Bar bar(desktop, {.widthPx = 17, .heightPx = 120, .skin = &skin});
    // A cast to a reference throws if the site is of another type, so the test stops here rather
    // than going on with a null pointer.
    auto& site = dynamic_cast<headless::HeadlessSite&>(bar.Place());
    const headless::Window& thumb = site.Surface(SurfaceIndex::Picture2).GetWindow();
    const host::POINT origin = desktop.ScreenOrigin(thumb);
    // The pointer goes to the middle of the thumb: 17 / 2 = 8 across and 30 / 2 = 15 down, added
    // to the thumb's origin on the screen. The desktop is then advanced before any state is read.
    desktop.MovePointer(origin.x + 8, origin.y + 15);
    desktop.Advance(5);
    EXPECT_EQ(bar.Control().Record().UsePictureThumb, host::True);
    EXPECT_EQ(thumb.height, 30);
    const raster::PixelImage shot = site.Screenshot();
    const host::POINT client = desktop.ScreenOrigin(site.ClientWindow());
    // The screenshot is indexed from the client window's corner, while both origins are screen
    // positions, so the client origin is subtracted. The point read is the one under the pointer,
    // and the mask leaves the alpha byte out of the comparison.
    EXPECT_EQ(shot.At(origin.x - client.x + 8, origin.y - client.y + 15) & 0xFFFFFFu, 0x3366AAu);
}

TEST(SkinFolder, TakesBmpFilesByTheSameNames) {
    SkinFolder folder("bitmaps");
    raster::PixelImage thumb(17, 30, 0xFF3366AAu);
    raster::WriteFileBytes(folder.Path() + "/thumb-normal.bmp", raster::EncodeBmp(thumb));
    const Skin skin = Skin::FromFolder(folder.Path());
    EXPECT_EQ(HeightPx(skin.vertical.thumb.normal), 30);
}

TEST(SkinFolder, AManifestNamesOtherFilesAndTheSkin) {
    SkinFolder folder("with-manifest");
    folder.Picture("knob.png", 17, 40, 0x884422);
    // The two candidates differ in height, 40 against 30, so the height alone tells which file was
    // loaded. This one carries the standard name to prove that the manifest's entry wins over it.
    folder.Picture("thumb-normal.png", 17, 30, 0x000000);  // overridden by the manifest
    folder.Text("skin.json", R"({"name": "Copper", "files": {"thumb-normal": "knob.png"}})");
    const Skin skin = Skin::FromFolder(folder.Path());
    EXPECT_EQ(skin.name, "Copper");
    EXPECT_EQ(HeightPx(skin.vertical.thumb.normal), 40);
}

TEST(SkinFolder, BadFoldersAndManifestsAreRefusedWithTheirErrorNumber) {
    struct Case {
        const char* what;
        const char* manifest;  // null: no manifest
        int32_t error;
    };
    // Faults in the manifest's own content give InvalidPropertyValue; faults in a file it names
    // give that file's error. The case that names skin.json itself uses a file sure to exist, so
    // it fails as a picture and not as a missing file.
    const Case cases[] = {
        {"a manifest that is not JSON", "{name: Copper", host::ErrorNumber::InvalidPropertyValue},
        {"a manifest that is a list", "[]", host::ErrorNumber::InvalidPropertyValue},
        {"an unknown picture", R"({"files": {"thumb-hovered": "a.png"}})", host::ErrorNumber::InvalidPropertyValue},
        {"a file name that is not text", R"({"files": {"thumb-hover": 3}})", host::ErrorNumber::InvalidPropertyValue},
        {"a named file that is missing", R"({"files": {"thumb-hover": "gone.png"}})", host::ErrorNumber::FileNotFound},
        {"a named file that is no image", R"({"files": {"thumb-hover": "skin.json"}})",
         host::ErrorNumber::InvalidPicture},
        {"a turning switch that is not true or false", R"({"rotateToHorizontal": "no"})",
         host::ErrorNumber::InvalidPropertyValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made inside the loop, the folder is removed at the end of each round, so no case sees
        // the manifest of the one before.
        SkinFolder folder("bad");
        folder.Text("skin.json", c.manifest);
        EXPECT_EQ(HostErrorNumberOf([&] { Skin::FromFolder(folder.Path()); }), c.error);
    }
    // A missing skin folder has an error number of its own, PathNotFound, apart from the
    // FileNotFound of a missing picture named in a manifest.
    const std::string missing = std::string(VELMORA_BINARY_DIR) + "/no-such-skin";
    EXPECT_EQ(HostErrorNumberOf([&] { Skin::FromFolder(missing); }), host::ErrorNumber::PathNotFound);
}

// ---- a horizontal set turned from the vertical one

TEST(SkinFolder, AVerticalOnlySkinIsTurnedSoThatTheUpArrowPointsLeft) {
    SkinFolder folder("vertical-only");
    // An up arrow marked at its top edge, near its left: turned a quarter
    // counter-clockwise, the top edge is the left one and the mark lies low
    // on it.
    raster::PixelImage up(16, 16, 0xFF224488u);
    // A quarter turn counter-clockwise takes (x, y) of a 16 x 16 picture to (y, 15 - x), so the
    // mark at (3, 0) lands on (0, 12). Off-centre, it tells a turn from a mirror image, which
    // would put it at (0, 3).
    up.At(3, 0) = 0xFFFF0000u;
    raster::WriteFileBytes(folder.Path() + "/up-normal.png", raster::EncodePng(up, raster::PngAlpha::Kept));
    folder.Picture("thumb-normal.png", 17, 30, 0x3366AA);
    folder.Picture("thumb-hover.png", 17, 30, 0x4477BB);
    // The tile is deliberately not square: 17 x 4 has to come out as 4 x 17, while a square one
    // would measure the same turned or not.
    folder.Picture("track-tile.png", 17, 4, 0xDDDDDD);
    const Skin skin = Skin::FromFolder(folder.Path());
    ASSERT_TRUE(skin.horizontalRotated);
    const Skin::Set& h = skin.horizontal;
    // This has to be an ASSERT, because the next line dereferences the picture and a mere EXPECT
    // would let the test run on into a null reference.
    ASSERT_TRUE(h.firstArrow.normal);
    const raster::PixelImage& left = *h.firstArrow.normal->Pixels();
    EXPECT_EQ(left.At(0, 12), 0xFFFF0000u) << "the up arrow's top edge is the left arrow's left edge";
    // This is where the mark would be had the picture been mirrored along its diagonal, so it must
    // still have the plain fill colour.
    EXPECT_EQ(left.At(0, 3), 0xFF224488u);
    EXPECT_EQ(WidthPx(h.thumb.normal), 30);
    EXPECT_EQ(HeightPx(h.thumb.normal), 17);
    EXPECT_NE(h.thumb.hover, h.thumb.normal) << "each look is turned";
    EXPECT_EQ(h.thumb.pressed, h.thumb.normal) << "a missing look is the turned normal one";
    EXPECT_EQ(WidthPx(h.trackTile), 4) << "the track tile is turned with the parts";
    EXPECT_EQ(HeightPx(h.trackTile), 17);
    EXPECT_FALSE(h.secondArrow.normal) << "a part without pictures stays a bevel";
    EXPECT_EQ(WidthPx(skin.vertical.trackTile), 17) << "the vertical set is as drawn";
}

TEST(SkinFolder, NoSetIsTurnedWhereAHorizontalPictureIsGivenOrTheManifestSaysNot) {
    const struct {
        const char* what;
        const char* extraPicture;  // null: none
        const char* manifest;      // null: none
        bool turned;
    } cases[] = {
        {"vertical pictures only", nullptr, nullptr, true},
        {"the manifest saying so", nullptr, R"({"rotateToHorizontal": true})", true},
        {"the manifest turning it off", nullptr, R"({"rotateToHorizontal": false})", false},
        {"one horizontal picture", "right-hover.png", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SkinFolder folder("turning");
        folder.Picture("thumb-normal.png", 17, 30, 0x3366AA);
        // The extra picture is a single hover look of one arrow, yet it stops the turning for the
        // whole set: the horizontal thumb stays empty too.
        if (c.extraPicture) folder.Picture(c.extraPicture, 16, 16, 0x112233);
        if (c.manifest) folder.Text("skin.json", c.manifest);
        const Skin skin = Skin::FromFolder(folder.Path());
        EXPECT_EQ(skin.horizontalRotated, c.turned);
        // No case supplies a horizontal thumb picture, so one can be present only by being turned
        // from the vertical thumb.
        EXPECT_EQ(skin.horizontal.thumb.normal != nullptr, c.turned);
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(skin.warnings.empty()) << skin.warnings.front();
    }
}

TEST(SkinOnBar, AHorizontalBarDrawsTheTurnedPicturesOfAVerticalOnlySkin) {
    SkinFolder folder("turned-on-bar");
    folder.Picture("up-normal.png", 16, 16, 0x225588);
    folder.Picture("thumb-normal.png", 17, 30, 0x3366AA);
    const Skin skin = Skin::FromFolder(folder.Path());
    headless::Desktop desktop;
    Bar bar(desktop, {.orientation = Orientation::Horizontal, .widthPx = 200, .heightPx = 17, .skin = &skin});
    auto& site = dynamic_cast<headless::HeadlessSite&>(bar.Place());
    const headless::Window& thumb = site.Surface(SurfaceIndex::Picture2).GetWindow();
    EXPECT_EQ(bar.Control().UsePictureThumb(), host::True);
    // The thumb window takes the turned picture's size, 30 x 17 from a file of 17 x 30.
    EXPECT_EQ(thumb.width, 30);
    EXPECT_EQ(thumb.height, 17);
    // The control keeps the names Up and Down in a horizontal bar, where they mean the first and
    // second arrow. The folder has no "down-" picture, so the second arrow has nothing to turn and
    // its flag stays off.
    EXPECT_EQ(bar.Control().UsePictureUp(), host::True);
    EXPECT_EQ(bar.Control().UsePictureDown(), host::False);
}

TEST(SkinFolder, AManifestKeyThatIsNotOneIsAWarningNamingIt) {
    SkinFolder folder("unknown-key");
    folder.Picture("thumb-normal.png", 17, 30, 0x3366AA);
    folder.Text("skin.json", R"({"name": "Copper", "rotate": false})");
    const Skin skin = Skin::FromFolder(folder.Path());
    // Exactly one warning also shows that the valid key "name" raises none. It is an ASSERT
    // because the next line reads the first element.
    ASSERT_EQ(skin.warnings.size(), 1u);
    EXPECT_NE(skin.warnings[0].find("\"rotate\" is not a key of the manifest"), std::string::npos) << skin.warnings[0];
    EXPECT_TRUE(skin.horizontalRotated) << "the misspelt switch turns nothing off";
}

TEST(SkinOnBar, FollowsTheBarToTheOtherOrientationsPictures) {
    const Skin skin = Skin::FromFolder(std::string(VELMORA_SOURCE_DIR) + "/resources/skins");
    headless::Desktop desktop;
    Bar bar(desktop, {.widthPx = 17, .heightPx = 200, .skin = &skin});
    // No orientation is given, so the bar starts as a vertical one and must hold the vertical
    // set's pictures before the switch.
    EXPECT_EQ(bar.Control().ThumbButtonNormal(), skin.vertical.thumb.normal);
    bar.Resize(200, 17);
    bar.SetOrientation(Orientation::Horizontal);
    // The skin is not handed over again after the switch: the bar itself has to move from one set
    // to the other, for the thumb and for the arrows' looks.
    EXPECT_EQ(bar.Control().ThumbButtonNormal(), skin.horizontal.thumb.normal);
    EXPECT_EQ(bar.Control().UpButtonHover(), skin.horizontal.firstArrow.hover);
    bar.ClearSkin();
    // Clearing must undo both halves of what the skin set, the flag that selects pictures and the
    // picture reference itself.
    EXPECT_EQ(bar.Control().UsePictureThumb(), host::False);
    EXPECT_FALSE(bar.Control().ThumbButtonNormal());
}

}  // namespace velmora::testing
