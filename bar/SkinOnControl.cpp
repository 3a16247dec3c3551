#include "bar/SkinOnControl.h"

namespace velmora::app {

namespace {

// A look without a picture of its own shows the normal one, so that hover
// and press never draw a blank part.
PictureRef OrNormal(const PictureRef& look, const Skin::Looks& looks) { return look ? look : looks.normal; }

}  // namespace

void SetSkinPictures(ctlScrollbar& control, const Skin::Set& pictures) {
    const Skin::Looks& up = pictures.firstArrow;
    const Skin::Looks& down = pictures.secondArrow;
    const Skin::Looks& thumb = pictures.thumb;
    control.UpButtonNormal(up.normal);
    control.UpButtonHover(OrNormal(up.hover, up));
    control.UpButtonDown(OrNormal(up.pressed, up));
    control.DownButtonNormal(down.normal);
    control.DownButtonHover(OrNormal(down.hover, down));
    control.DownButtonDown(OrNormal(down.pressed, down));
    control.ThumbButtonNormal(thumb.normal);
    control.ThumbButtonHover(OrNormal(thumb.hover, thumb));
    control.ThumbButtonDown(OrNormal(thumb.pressed, thumb));
    control.BackgroundPicture(pictures.trackTile);
    control.UsePictureUp(host::ToBoolean(up.normal != nullptr));
    control.UsePictureDown(host::ToBoolean(down.normal != nullptr));
    control.UsePictureThumb(host::ToBoolean(thumb.normal != nullptr));
}

void ClearSkinPictures(ctlScrollbar& control) { SetSkinPictures(control, Skin::Set{}); }

}  // namespace velmora::app
