/*
 * Converts between the application's plain pixel array and the host's picture object, copying the
 * pixels in both directions. On the way in the size is checked first, then the pixel count, and
 * only an image that passes both becomes a picture. An empty image turns into a null picture, and
 * a null picture comes back as an empty image.
 */
#include "bar/ImagePictures.h"

#include <string>

#include <velmora1/host/HostError.h>
#include "raster/ImageCodec.h"
#include "raster/RasterPicture.h"

namespace velmora::app {

namespace {

constexpr uint32_t AlphaMask = 0xFF000000u;

[[noreturn]] void Refuse(const Image& image, const std::string& why) {
    throw host::HostError(host::ErrorNumber::InvalidPicture, "Invalid picture: an image of " +
                                                                 std::to_string(image.width) + " x " +
                                                                 std::to_string(image.height) + " pixels " + why);
}

}  // namespace

}  // namespace velmora::app

namespace velmora {

void CheckImageSize(int64_t width, int64_t height) {
    if (width < 0 || height < 0)
        throw host::HostError(host::ErrorNumber::InvalidPicture, "Invalid picture: an image of " +
                                                                     std::to_string(width) + " x " +
                                                                     std::to_string(height) + " pixels has a negative side");
    // A zero side passes: 0 x 5 is an empty image, not an error, so the raster's limits are asked
    // about only when both sides are positive.
    if (width > 0 && height > 0) raster::CheckImageSize(width, height);
}

}  // namespace velmora

namespace velmora::app {

host::PictureRef PictureOfImage(const Image& image) {
    CheckImageSize(image.width, image.height);
    // Widened before multiplying, so the product is formed in 64 bits. A 3 x 2 image must bring
    // exactly 6 pixels, and a 0 x 5 one none at all.
    const int64_t count = int64_t(image.width) * int64_t(image.height);
    if (uint64_t(count) != image.pixels.size())
        Refuse(image, "comes with " + std::to_string(image.pixels.size()) + " pixels");
    if (count == 0) return nullptr;
    raster::PixelImage pixels;
    pixels.width = image.width;
    pixels.height = image.height;
    pixels.pixels = image.pixels;
    return raster::MakePicture(std::move(pixels), image.alpha ? raster::PngAlpha::Kept : raster::PngAlpha::Dropped);
}

Image ImageOfPicture(const host::PictureRef& picture) {
    const raster::PixelImage* pixels = picture ? picture->Pixels() : nullptr;
    if (!pixels || pixels->width <= 0 || pixels->height <= 0) return {};
    Image image{pixels->width, pixels->height, pixels->pixels, !picture->Opaque()};
    // Without alpha the top byte is cleared, so 0xFF102030 is handed out as 0x00102030.
    if (!image.alpha)
        for (uint32_t& p : image.pixels) p &= ~AlphaMask;
    return image;
}

}  // namespace velmora::app
