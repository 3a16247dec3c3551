// velmora-skin sheet: the pictures of the shipped skins in every look, pixel
// for pixel as committed (made by the tool and checked by eye), and a sheet
// whose looks are those the bar shows when its parts are hovered and pressed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <velmora1/Skin.h>

#include "programs/skin/SkinSheet.h"
#include "raster/ImageCodec.h"

namespace velmora::testing {

namespace {

namespace fs = std::filesystem;

const fs::path Skins = fs::path(VELMORA_SOURCE_DIR) / "resources" / "skins";

struct SheetCase {
    const char* name;
    std::vector<fs::path> folders;
    int scale;
    const char* committed;  // relative to the source tree
    const char* remake;     // the command that makes it again
};

const SheetCase SheetCases[] = {
    {"the demo skin", {Skins}, 2, "docs/skins/demo-sheet.png",
     "velmora-skin sheet resources/skins docs/skins/demo-sheet.png --scale 2"},
    {"the gallery", {Skins, Skins / "slate", Skins / "pebble", Skins / "contrast"}, 2, "docs/skins/gallery.png",
     "velmora-skin sheet resources/skins resources/skins/slate resources/skins/pebble resources/skins/contrast "
     "docs/skins/gallery.png --scale 2"},
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class CommittedSheets : public ::testing::TestWithParam<SheetCase> {};

}  // namespace

TEST_P(CommittedSheets, AreDrawnPixelForPixel) {
    const SheetCase& c = GetParam();
    std::vector<Skin> skins;
    for (const fs::path& folder : c.folders) skins.push_back(Skin::FromFolder(folder.string()));
    const raster::PixelImage drawn = skintool::DrawSheets(skins, {.scale = c.scale});
    const raster::PixelImage committed =
        raster::DecodeImage(raster::ReadFileBytes((fs::path(VELMORA_SOURCE_DIR) / c.committed).string()));
    const fs::path actual = fs::path(VELMORA_BINARY_DIR) / (fs::path(c.committed).stem().string() + "-drawn.png");
    const std::string remake = std::string("drawn as ") + actual.string() + "; if the change is meant, look at it and " +
                               "run: " + c.remake;
    ASSERT_EQ(drawn.width, committed.width) << remake;
    ASSERT_EQ(drawn.height, committed.height) << remake;
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x)
            if ((drawn.At(x, y) & 0xFFFFFF) != (committed.At(x, y) & 0xFFFFFF) && differ++ == 0) {
                firstX = x;
                firstY = y;
            }
    if (differ) raster::WriteFileBytes(actual.string(), raster::EncodePng(drawn));
    EXPECT_EQ(differ, 0) << "first at (" << firstX << ", " << firstY << "); " << remake;
}

INSTANTIATE_TEST_SUITE_P(Shipped, CommittedSheets, ::testing::ValuesIn(SheetCases),
                         [](const ::testing::TestParamInfo<SheetCase>& info) {
                             return info.index == 0 ? std::string("Demo") : std::string("Gallery");
                         });

// Each bar of a sheet shows the look it is for: a skin whose looks are each
// one plain colour shows the hover colour only in the hovered part, the
// pressed colour only in the pressed one.
TEST(SkinSheet, EachBarShowsItsPartInItsLook) {
    const fs::path folder = fs::path(VELMORA_BINARY_DIR) / "test-skins" / "plain-looks";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const uint32_t normal = 0x205080, hover = 0x40C040, pressed = 0xC04040;
    for (const auto& [look, rgb] : {std::pair{"normal", normal}, std::pair{"hover", hover}, std::pair{"down", pressed}})
        for (const char* part : {"up", "down", "thumb"}) {
            const int h = std::string(part) == "thumb" ? 30 : 16;
            raster::WriteFileBytes((folder / (std::string(part) + "-" + look + ".png")).string(),
                                   raster::EncodePng(raster::PixelImage(17, h, 0xFF000000u | rgb)));
        }
    const Skin skin = Skin::FromFolder(folder.string());
    const skintool::SheetOptions options;
    const raster::PixelImage sheet = skintool::DrawSheet(skin, options);
    const std::vector<skintool::SheetLook> looks = skintool::SheetLooks();
    // The vertical bars lie side by side from (6, 6), 6 pixels apart; along
    // each, the first arrow's middle, the thumb's and the second arrow's.
    const int along[] = {8, options.lengthPx / 2, options.lengthPx - 8};
    for (size_t i = 0; i < looks.size(); ++i) {
        SCOPED_TRACE(skintool::SheetLookName(looks[i]));
        const int x = 6 + int(i) * (options.thicknessPx + 6) + 8;
        const int shown = int(i) == 0 ? -1 : (int(i) - 1) % 3;  // the part hovered or pressed
        const uint32_t look = int(i) == 0 ? normal : i <= 3 ? hover : pressed;
        for (int part = 0; part < 3; ++part)
            EXPECT_EQ(sheet.At(x, 6 + along[part]) & 0xFFFFFF, part == shown ? look : normal) << "part " << part;
    }
    fs::remove_all(folder);
}

}  // namespace velmora::testing
