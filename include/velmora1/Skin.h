#pragma once
// velmora::Skin: the pictures of a scrollbar's parts, for both orientations,
// loaded from a folder of image files.
//
// A folder holds any of these files, each .png or .bmp (read by content).
// A part takes its picture's size, so the sizes below are those the demo
// skins use, not rules; an arrow or thumb wider than the bar is cut off.
//   up-*.png, down-*.png       vertical arrows          16 x 16
//   left-*.png, right-*.png    horizontal arrows        16 x 16
//   thumb-*.png                vertical thumb           17 x 30
//   hthumb-*.png               horizontal thumb         30 x 17
//   track-tile.png             track, tiled from the top left  10 x 10
// where * is normal, hover or down (pressed). A missing hover or down
// picture is the normal one; a part without a normal picture is drawn as a
// bevel. A skin that gives no horizontal picture at all gets its
// horizontal set, track tile included, by turning each vertical picture a
// quarter counter-clockwise (an up arrow points left). An optional
// skin.json names other files and can turn that off:
//   {"name": "Blue", "files": {"up-normal": "arrow-up.png", ...},
//    "rotateToHorizontal": false}
// with keys as the file names above without their extension; a file named
// there must exist. docs/skins.md describes the format whole.
//
// Each file is read and decoded once, however many pictures name it, and
// the files together may decode to at most MaxPicturePixels, charged by the
// sizes their headers claim before any is decoded.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

namespace host {
class Picture;
}

class Skin {
public:
    using PictureRef = std::shared_ptr<host::Picture>;

    struct Looks {
        PictureRef normal, hover, pressed;
    };
    // The pictures of one orientation; the first arrow is up or left.
    struct Set {
        Looks firstArrow, secondArrow, thumb;
        PictureRef trackTile;
    };

    // As many pixels as a form's pictures may hold: two of the largest
    // pictures, 128 MiB decoded.
    static constexpr int64_t MaxPicturePixels = int64_t{1} << 25;

    // HostError 76 ("path not found") for a folder that does not exist, 75
    // for a path that is not a folder or a file that cannot be read (a link
    // that loops, for one), 53 for a file the manifest names that is
    // missing, 481 for a file that is not an image or for pictures past
    // MaxPicturePixels, 380 for a manifest that is not valid. Each message
    // names the path.
    static Skin FromFolder(const std::string& folder);

    // Fills every missing hover and pressed look with the normal one.
    void FillMissingLooks();

    std::string name;
    Set vertical, horizontal;
    // Whether the horizontal set was made by turning the vertical one.
    bool horizontalRotated = false;
    // The file each picture was read from, relative to the folder, by its
    // picture name ("up-normal", "track-tile"); names without a file are
    // left out.
    std::map<std::string, std::string> files;
    // What FromFolder loaded but may not be what was meant, one line each,
    // naming the path: an image file that no picture takes (a misspelt
    // name, "Thumb-Normal.png" or "up-pressed.png"), a folder without any
    // picture of the skin, a manifest key that is not one.
    std::vector<std::string> warnings;
};

}  // namespace velmora
