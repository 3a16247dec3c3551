#pragma once
// A picture of a skin in every look, drawn on the headless host: for each
// orientation, bars at rest, with each part hovered and with each part
// pressed, so that a skin can be judged, compared and shown without a
// display.
#include <string>
#include <vector>

#include <velmora1/Skin.h>

#include "raster/PixelImage.h"

namespace velmora::skintool {

struct SheetOptions {
    int thicknessPx = 17;  // across the bar
    int lengthPx = 120;    // along the bar
    int scale = 1;         // each pixel drawn scale x scale
};

// The looks a sheet shows, in its order: a row of vertical bars left to
// right, then a column of horizontal bars top to bottom.
enum class SheetLook { Rest, HoverFirst, HoverThumb, HoverSecond, PressFirst, PressThumb, PressSecond };
std::vector<SheetLook> SheetLooks();
const char* SheetLookName(SheetLook look);

// One skin's sheet: the vertical bars side by side, the horizontal ones
// beside them, one above the other.
raster::PixelImage DrawSheet(const Skin& skin, const SheetOptions& options);
// Several skins' sheets one above the other, in the order given (a
// gallery); the scale applies to the whole.
raster::PixelImage DrawSheets(const std::vector<Skin>& skins, const SheetOptions& options);

}  // namespace velmora::skintool
