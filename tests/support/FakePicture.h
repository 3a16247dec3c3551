#pragma once
// A picture object with exactly the HIMETRIC size, handle and pixels a test
// asks for, and accessors that can be made to fail, for the sizes and faults
// a decoded image file cannot give.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

#include <velmora1/host/HostError.h>
#include <velmora1/host/Picture.h>
#include "raster/PixelImage.h"

namespace velmora::testing {

class FakePicture final : public host::Picture {
public:
    struct Options {
        int32_t widthHimetric = 0;
        int32_t heightHimetric = 0;
        int32_t handle = 1;
        // Pixels painted by PaintPicture; none means the host refuses to paint it.
        std::optional<raster::PixelImage> pixels = std::nullopt;
        bool sizeFails = false;
        bool handleFails = false;
        // The size accessors fail with an exception that is no host error,
        // as a fault inside the picture object would.
        bool sizeIsFaulty = false;
    };

    explicit FakePicture(Options options) : o_(std::move(options)) {}

    int32_t Width() const override {
        if (o_.sizeIsFaulty) throw std::logic_error("picture size read from a destroyed picture");
        if (o_.sizeFails) Fail();
        return o_.widthHimetric;
    }
    int32_t Height() const override {
        if (o_.sizeIsFaulty) throw std::logic_error("picture size read from a destroyed picture");
        if (o_.sizeFails) Fail();
        return o_.heightHimetric;
    }
    int32_t Handle() const override {
        if (o_.handleFails) Fail();
        return o_.handle;
    }
    const raster::PixelImage* Pixels() const override { return o_.pixels ? &*o_.pixels : nullptr; }

private:
    [[noreturn]] static void Fail() {
        throw host::HostError(host::ErrorNumber::InvalidPicture, "Invalid picture");
    }
    Options o_;
};

// Opaque pixels of one colour (0x00RRGGBB), as a picture holds them.
inline raster::PixelImage OpaqueImage(int32_t widthPx, int32_t heightPx, uint32_t rgb) {
    return raster::PixelImage(widthPx, heightPx, 0xFF000000u | rgb);
}

inline host::PictureRef MakeFakePicture(FakePicture::Options options) {
    return std::make_shared<FakePicture>(std::move(options));
}

}  // namespace velmora::testing
