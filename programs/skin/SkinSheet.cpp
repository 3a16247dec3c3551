/*
 * Draws real bars on headless hosts, one for each look and orientation, and pastes their
 * screenshots into a sheet. Hovered and pressed looks are brought about by moving the pointer and
 * pressing the button, so what is shown is the bar's own drawing. Sheets are composed at natural
 * size and enlarged as the last step, which scales gaps and rules along with the bars.
 */
#include "programs/skin/SkinSheet.h"

#include <algorithm>

#include <velmora1/Bar.h>
#include <velmora1/headless/HeadlessHost.h>
#include "raster/Raster.h"

namespace velmora::skintool {

namespace {

constexpr int GapPx = 6;
constexpr uint32_t SheetColour = raster::Rgb(236, 236, 236);
constexpr uint32_t RuleColour = raster::Rgb(190, 190, 190);

// The value the bars show: mid range, so that the thumb is clear of both
// arrows and an arrow's press moves it one step.
constexpr double SheetValue = 50;

// The default covers the second arrow's two looks. Rest would land there too, but DrawBar does not
// ask for it.
host::SurfaceIndex SurfaceOf(SheetLook look) {
    switch (look) {
    case SheetLook::HoverFirst:
    case SheetLook::PressFirst:
        return host::SurfaceIndex::Picture1;
    case SheetLook::HoverThumb:
    case SheetLook::PressThumb:
        return host::SurfaceIndex::Picture2;
    default:
        return host::SurfaceIndex::Picture3;
    }
}

bool Pressed(SheetLook look) {
    return look == SheetLook::PressFirst || look == SheetLook::PressThumb || look == SheetLook::PressSecond;
}

// One bar in one look, as the host shows it.
raster::PixelImage DrawBar(const Skin& skin, Orientation orientation, SheetLook look, const SheetOptions& options) {
    // A fresh host for each bar, so no pointer position or held button carries over from the look
    // before.
    headless::HeadlessHost host;
    const bool vertical = orientation == Orientation::Vertical;
    Bar bar(host, {.orientation = orientation,
                   .widthPx = vertical ? options.thicknessPx : options.lengthPx,
                   .heightPx = vertical ? options.lengthPx : options.thicknessPx,
                   .value = SheetValue,
                   .skin = &skin});
    if (look != SheetLook::Rest) {
        // The area is asked of the finished bar, since the skin may change where its parts lie.
        // The pointer must reach the part's middle before the press, which takes no position of
        // its own.
        const headless::Area part = host.SurfaceArea(bar.Place(), SurfaceOf(look));
        host.MovePointer(bar.Place(), part.x + part.width / 2, part.y + part.height / 2);
        if (Pressed(look)) host.PressButton();
    }
    // Taken while the button is still held; releasing it first would lose the pressed look.
    const headless::Pixels shot = host.Screenshot(bar.Place());
    raster::PixelImage image(shot.width, shot.height);
    image.pixels = shot.pixels;
    if (Pressed(look)) host.ReleaseButton();
    return image;
}

void Paste(raster::PixelImage& sheet, const raster::PixelImage& image, int x, int y) {
    raster::CopyOpaque(sheet, image, x, y, host::RECT{0, 0, sheet.width, sheet.height});
}

raster::PixelImage Enlarged(const raster::PixelImage& image, int factor) {
    if (factor <= 1) return image;
    raster::PixelImage big(image.width * factor, image.height * factor);
    // Integer division repeats source pixels without blending: at factor 3, columns 0 to 2 read
    // source column 0 and columns 3 to 5 read column 1.
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x) big.At(x, y) = image.At(x / factor, y / factor);
    return big;
}

raster::PixelImage DrawOneSheet(const Skin& skin, const SheetOptions& options) {
    const std::vector<SheetLook> looks = SheetLooks();
    std::vector<raster::PixelImage> verticals, horizontals;
    for (SheetLook look : looks) {
        verticals.push_back(DrawBar(skin, Orientation::Vertical, look, options));
        horizontals.push_back(DrawBar(skin, Orientation::Horizontal, look, options));
    }
    // A bar may lengthen itself past the length asked for; the sheet makes
    // room for the longest.
    int verticalW = 0, verticalH = 0, horizontalW = 0, horizontalH = 0;
    for (const raster::PixelImage& image : verticals) {
        verticalW = std::max(verticalW, image.width);
        verticalH = std::max(verticalH, image.height);
    }
    for (const raster::PixelImage& image : horizontals) {
        horizontalW = std::max(horizontalW, image.width);
        horizontalH = std::max(horizontalH, image.height);
    }
    const int count = int(looks.size());
    // The row keeps its last gap, which parts it from the horizontal bars; the column drops its
    // own. Seven looks of bars 17 x 120 give a row of 7 * 23 = 161 and a column of 161 - 6 = 155,
    // so the sheet is 293 x 167.
    const int rowW = count * (verticalW + GapPx);
    const int columnH = count * (horizontalH + GapPx) - GapPx;
    raster::PixelImage sheet(GapPx + rowW + horizontalW + GapPx, GapPx + std::max(verticalH, columnH) + GapPx,
                             SheetColour);
    for (int i = 0; i < count; ++i) {
        Paste(sheet, verticals[i], GapPx + i * (verticalW + GapPx), GapPx);
        Paste(sheet, horizontals[i], GapPx + rowW, GapPx + i * (horizontalH + GapPx));
    }
    return sheet;
}

}  // namespace

// The position in this list is the position on the sheet, for the row and the column alike.
std::vector<SheetLook> SheetLooks() {
    return {SheetLook::Rest,       SheetLook::HoverFirst, SheetLook::HoverThumb, SheetLook::HoverSecond,
            SheetLook::PressFirst, SheetLook::PressThumb, SheetLook::PressSecond};
}

const char* SheetLookName(SheetLook look) {
    switch (look) {
    case SheetLook::Rest: return "at rest";
    case SheetLook::HoverFirst: return "first arrow hovered";
    case SheetLook::HoverThumb: return "thumb hovered";
    case SheetLook::HoverSecond: return "second arrow hovered";
    case SheetLook::PressFirst: return "first arrow pressed";
    case SheetLook::PressThumb: return "thumb pressed";
    case SheetLook::PressSecond: return "second arrow pressed";
    }
    // Reached by a value outside the enumeration; the switch names all seven looks.
    return "";
}

raster::PixelImage DrawSheet(const Skin& skin, const SheetOptions& options) {
    return Enlarged(DrawOneSheet(skin, options), options.scale);
}

raster::PixelImage DrawSheets(const std::vector<Skin>& skins, const SheetOptions& options) {
    std::vector<raster::PixelImage> sheets;
    int width = 0, height = 0;
    for (const Skin& skin : skins) {
        sheets.push_back(DrawOneSheet(skin, options));
        width = std::max(width, sheets.back().width);
        height += sheets.back().height;
    }
    // One rule between sheets, so that each skin reads as its own.
    height += std::max(0, int(sheets.size()) - 1);
    // Narrower sheets sit at the left, and the sheet colour fills what remains beside them. With
    // no skins the image is 0 x 0.
    raster::PixelImage all(width, height, SheetColour);
    int y = 0;
    for (size_t i = 0; i < sheets.size(); ++i) {
        if (i > 0) {
            // The rule takes a pixel row of its own, already counted in the height: two sheets 167
            // high make 335, with the second starting at 168.
            for (int x = 0; x < width; ++x) all.At(x, y) = RuleColour;
            ++y;
        }
        Paste(all, sheets[i], 0, y);
        y += sheets[i].height;
    }
    return Enlarged(all, options.scale);
}

}  // namespace velmora::skintool
