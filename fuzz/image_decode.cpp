// Picture decoding on arbitrary bytes: the decoders either refuse with an
// invalid-picture error or give an image within the size limits, and what
// they give encodes and decodes to the same pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <velmora1/host/HostError.h>
#include "raster/ImageCodec.h"
#include "raster/RasterPicture.h"
#include "support/FuzzSupport.h"

using namespace velmora;

namespace {

void CheckDecoded(const raster::PixelImage& image) {
    fuzz::Check(image.width > 0 && image.height > 0, "a decoded image is empty");
    fuzz::Check(image.width <= raster::MaxImageSide && image.height <= raster::MaxImageSide &&
                    int64_t(image.width) * image.height <= raster::MaxImagePixels,
                "a decoded image exceeds the size limits");
    fuzz::Check(image.pixels.size() == size_t(image.width) * size_t(image.height),
                "a decoded image's pixel count does not match its size");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    raster::PixelImage image;
    try {
        image = raster::DecodeImage(bytes);
    } catch (const host::HostError& e) {
        fuzz::Check(e.Number() == host::ErrorNumber::InvalidPicture, "a refused image is not error 481");
        return 0;
    }
    CheckDecoded(image);

    // The picture object of the same bytes agrees with the decoder.
    const host::PictureRef picture = raster::LoadPictureBytes(bytes);
    fuzz::Check(picture->Handle() != 0, "a loaded picture has no handle");
    fuzz::Check(picture->Width() == raster::PixelsToHimetric(image.width) &&
                    picture->Height() == raster::PixelsToHimetric(image.height),
                "a loaded picture's HIMETRIC size is not its pixel size");

    // Re-encoding keeps the colours (the encoders write opaque pixels).
    if (int64_t(image.width) * image.height <= 4096) {
        for (const bool bmp : {false, true}) {
            const raster::PixelImage again =
                raster::DecodeImage(bmp ? raster::EncodeBmp(image) : raster::EncodePng(image));
            fuzz::Check(again.width == image.width && again.height == image.height, "re-encoding changed the size");
            for (size_t i = 0; i < image.pixels.size(); ++i)
                fuzz::Check((again.pixels[i] & 0xFFFFFF) == (image.pixels[i] & 0xFFFFFF),
                            "re-encoding changed a colour");
        }
    }
    return 0;
}
