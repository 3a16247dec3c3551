#pragma once
// A picture object decoded from an image file. It keeps the file's bytes so
// that a saved form can store the image exactly as it was loaded.
#include <cstdint>
#include <string>
#include <vector>

#include <velmora1/host/Picture.h>
#include "raster/ImageCodec.h"

namespace velmora::raster {

// HIMETRIC length of a pixel length at 96 dots per inch, rounded.
int32_t PixelsToHimetric(int32_t pixels);

class RasterPicture final : public host::Picture {
public:
    RasterPicture(PixelImage image, std::vector<uint8_t> encoded, ImageFormat format);

    int32_t Width() const override { return widthHimetric_; }
    int32_t Height() const override { return heightHimetric_; }
    int32_t Handle() const override { return handle_; }
    const PixelImage* Pixels() const override { return &image_; }
    bool Opaque() const override { return opaque_; }

    const std::vector<uint8_t>& EncodedBytes() const { return encoded_; }
    ImageFormat Format() const { return format_; }

private:
    PixelImage image_;
    std::vector<uint8_t> encoded_;
    ImageFormat format_;
    int32_t widthHimetric_, heightHimetric_;
    int32_t handle_;
    // Read once from the pixels, which never change: a tiled track paints
    // the same picture some two hundred times a repaint.
    bool opaque_;
};

// Throws HostError 481 for bytes that are not a supported image, 53 for a
// missing file.
host::PictureRef LoadPictureBytes(std::vector<uint8_t> bytes);
host::PictureRef LoadPictureFile(const std::string& path);
// A picture of a solid colour, encoded as PNG (demo skins, tests).
host::PictureRef MakeSolidPicture(int32_t widthPx, int32_t heightPx, uint32_t rgb);
// A picture of the pixels, encoded as PNG; opaque unless the alpha is kept.
host::PictureRef MakePicture(PixelImage image, PngAlpha alpha = PngAlpha::Dropped);

}  // namespace velmora::raster
