#include "bar/SkinOnControl.h"

#include <utility>

#include "bar/LooksOnControl.h"

namespace velmora::app {

namespace {

// A look without a picture of its own shows the normal one, so that hover
// and press never draw a blank part.
PictureRef OrNormal(const PictureRef& look, const Skin::Looks& looks) { return look ? look : looks.normal; }

}  // namespace

void SetSkinPictures(ctlScrollbar& control, const Skin::Set& pictures) {
    const std::pair<BarPart, const Skin::Looks&> parts[] = {
        {BarPart::FirstArrow, pictures.firstArrow},
        {BarPart::SecondArrow, pictures.secondArrow},
        {BarPart::Thumb, pictures.thumb},
    };
    for (const auto& [part, looks] : parts) {
        SetPictureOn(control, part, BarLook::Normal, looks.normal);
        SetPictureOn(control, part, BarLook::Hover, OrNormal(looks.hover, looks));
        SetPictureOn(control, part, BarLook::Pressed, OrNormal(looks.pressed, looks));
    }
    control.BackgroundPicture(pictures.trackTile);
    for (const auto& [part, looks] : parts) SetUsesPicturesOn(control, part, looks.normal != nullptr);
}

void ClearSkinPictures(ctlScrollbar& control) { SetSkinPictures(control, Skin::Set{}); }

}  // namespace velmora::app
