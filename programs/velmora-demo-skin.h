#pragma once
// The demo's skin on a control without a velmora::Bar: the pictures of a
// skin folder (resources/skins/) for the control's orientation, all three
// parts drawn with pictures and the track tiled.
#include <filesystem>

#include <velmora1/Skin.h>

#include "bar/SkinOnControl.h"
#include "core/ctlScrollbar.h"

namespace velmora::demo {

// HostError 76 for a folder that does not exist.
inline void ApplySkin(ctlScrollbar& bar, const std::filesystem::path& skinDir) {
    const Skin skin = Skin::FromFolder(skinDir.string());
    app::SetSkinPictures(bar, bar.Orientation() == Verticle ? skin.vertical : skin.horizontal);
}

}  // namespace velmora::demo
