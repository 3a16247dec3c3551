#pragma once
// A shared picture object: its size in HIMETRIC (0.01 mm) and a handle that
// is non-zero while it holds an image. Shared by reference counting; a
// property holding a picture owns one reference.
#include <cstdint>
#include <memory>

// Only hosts look at the pixels; the control passes pictures on unopened.
namespace velmora::raster {
struct PixelImage;
}

namespace velmora::host {

class Picture {
public:
    virtual ~Picture() = default;
    virtual int32_t Width() const = 0;   // HIMETRIC
    virtual int32_t Height() const = 0;  // HIMETRIC
    virtual int32_t Handle() const = 0;
    // The pixels a host paints; null for a picture without an image.
    virtual const raster::PixelImage* Pixels() const = 0;
    // True when every pixel is known to be opaque, so that painting need
    // not look at the alpha; false when some is not, or when it is not known.
    virtual bool Opaque() const { return false; }
};

using PictureRef = std::shared_ptr<Picture>;

}  // namespace velmora::host
