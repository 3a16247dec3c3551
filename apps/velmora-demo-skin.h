#pragma once
// The demo's skin: the pictures in resources/skins/ set on a scrollbar, all
// three parts drawn with pictures and the track tiled.
#include <filesystem>
#include <string>

#include "core/ctlScrollbar.h"
#include "host/raster/RasterPicture.h"

namespace velmora::demo {

// Throws HostError 53 when a skin file is missing.
inline void ApplySkin(ctlScrollbar& bar, const std::filesystem::path& skinDir) {
    const bool vertical = bar.Orientation() == Verticle;
    auto load = [&](const std::string& name) { return raster::LoadPictureFile((skinDir / (name + ".png")).string()); };
    const std::string first = vertical ? "up" : "left";
    const std::string second = vertical ? "down" : "right";
    const std::string thumb = vertical ? "thumb" : "hthumb";
    bar.UpButtonNormal(load(first + "-normal"));
    bar.UpButtonHover(load(first + "-hover"));
    bar.UpButtonDown(load(first + "-down"));
    bar.DownButtonNormal(load(second + "-normal"));
    bar.DownButtonHover(load(second + "-hover"));
    bar.DownButtonDown(load(second + "-down"));
    bar.ThumbButtonNormal(load(thumb + "-normal"));
    bar.ThumbButtonHover(load(thumb + "-hover"));
    bar.ThumbButtonDown(load(thumb + "-down"));
    bar.BackgroundPicture(load("track-tile"));
    bar.UsePictureUp(host::True);
    bar.UsePictureDown(host::True);
    bar.UsePictureThumb(host::True);
}

}  // namespace velmora::demo
