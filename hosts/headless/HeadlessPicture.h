#pragma once
// A picture as the headless host hands it to a control: the picture object
// itself, with its size reads ("Picture.Width", "Picture.Height") passing
// the desktop's fault injection, so that a host can refuse them as a broken
// picture object would.
#include <memory>

#include <velmora1/host/Picture.h>
#include "hostkit/FaultInjector.h"

namespace velmora::headless {

class HeadlessPicture final : public host::Picture {
public:
    HeadlessPicture(host::PictureRef inner, FaultInjector& faults) : inner_(std::move(inner)), faults_(faults) {}

    int32_t Width() const override {
        if (faults_.Armed()) faults_.Check("Picture", "Width");
        return inner_->Width();
    }
    int32_t Height() const override {
        if (faults_.Armed()) faults_.Check("Picture", "Height");
        return inner_->Height();
    }
    int32_t Handle() const override { return inner_->Handle(); }
    const raster::PixelImage* Pixels() const override { return inner_->Pixels(); }
    bool Opaque() const override { return inner_->Opaque(); }

    const host::PictureRef& Inner() const { return inner_; }

private:
    host::PictureRef inner_;
    FaultInjector& faults_;
};

// The picture handed out for `picture` (null stays null), and the picture
// object behind one handed out (anything else as it is).
inline host::PictureRef HandOut(host::PictureRef picture, FaultInjector& faults) {
    if (!picture) return picture;
    return std::make_shared<HeadlessPicture>(std::move(picture), faults);
}
inline host::PictureRef Unwrap(const host::PictureRef& picture) {
    if (const auto* handed = dynamic_cast<const HeadlessPicture*>(picture.get())) return handed->Inner();
    return picture;
}

}  // namespace velmora::headless
