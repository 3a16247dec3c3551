/*
 * Builds picture objects that pair decoded pixels with encoded bytes, either from an image file's
 * own bytes or by encoding given pixels as PNG.
 */
#include "raster/RasterPicture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace velmora::raster {

namespace {
std::atomic<int32_t> nextHandle{0x1000};
constexpr double HimetricPerInch = 2540.0;
constexpr double PixelsPerInch = 96.0;
}  // namespace

int32_t PixelsToHimetric(int32_t pixels) {
    // Adding a half before the floor rounds ties upward: 12 pixels give 317.5 and so 318, while
    // -12 give -317.
    return int32_t(std::floor(pixels * HimetricPerInch / PixelsPerInch + 0.5));
}

// The members initialise in declaration order, so the sizes and the opacity scan read image_ after
// the move has filled it. An image without pixels counts as opaque.
RasterPicture::RasterPicture(PixelImage image, std::vector<uint8_t> encoded, ImageFormat format)
    : image_(std::move(image)),
      encoded_(std::move(encoded)),
      format_(format),
      widthHimetric_(PixelsToHimetric(image_.width)),
      heightHimetric_(PixelsToHimetric(image_.height)),
      handle_(nextHandle++),
      opaque_(std::all_of(image_.pixels.begin(), image_.pixels.end(),
                          [](uint32_t p) { return (p >> 24) == 0xFF; })) {}

host::PictureRef LoadPictureBytes(std::vector<uint8_t> bytes) {
    const ImageFormat format = DetectImageFormat(bytes);
    // Decoded before the bytes are moved into the picture.
    PixelImage image = DecodeImage(bytes);
    return std::make_shared<RasterPicture>(std::move(image), std::move(bytes), format);
}

host::PictureRef LoadPictureFile(const std::string& path) { return LoadPictureBytes(ReadFileBytes(path)); }

host::PictureRef MakePicture(PixelImage image, PngAlpha alpha) {
    // A plain 0x00FF0000 becomes 0xFFFF0000, so the picture reports itself opaque.
    if (alpha == PngAlpha::Dropped)
        for (auto& p : image.pixels) p |= 0xFF000000u;
    std::vector<uint8_t> encoded = EncodePng(image, alpha);
    return std::make_shared<RasterPicture>(std::move(image), std::move(encoded), ImageFormat::Png);
}

host::PictureRef MakeSolidPicture(int32_t widthPx, int32_t heightPx, uint32_t rgb) {
    return MakePicture(PixelImage(widthPx, heightPx, rgb));
}

}  // namespace velmora::raster
