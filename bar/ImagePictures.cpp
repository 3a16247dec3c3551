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

host::PictureRef PictureOfImage(const Image& image) {
    if (image.width < 0 || image.height < 0) Refuse(image, "has a negative side");
    const int64_t count = int64_t(image.width) * int64_t(image.height);
    if (uint64_t(count) != image.pixels.size())
        Refuse(image, "comes with " + std::to_string(image.pixels.size()) + " pixels");
    // The limits of a picture read from a file, so that a form saved with
    // this one loads again.
    if (image.width > raster::MaxImageSide || image.height > raster::MaxImageSide || count > raster::MaxImagePixels)
        Refuse(image, "is larger than the limit of " + std::to_string(raster::MaxImageSide) + " per side and " +
                          std::to_string(raster::MaxImagePixels) + " pixels");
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
    if (!image.alpha)
        for (uint32_t& p : image.pixels) p &= ~AlphaMask;
    return image;
}

}  // namespace velmora::app
