#pragma once
// A skin's pictures set on the control: each part with a normal picture is
// drawn with its pictures, the others as bevels.
#include <velmora1/Skin.h>

#include "core/ctlScrollbar.h"

namespace velmora::app {

void SetSkinPictures(ctlScrollbar& control, const Skin::Set& pictures);
void ClearSkinPictures(ctlScrollbar& control);

}  // namespace velmora::app
