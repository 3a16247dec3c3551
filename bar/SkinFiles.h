#pragma once
// The picture files of a skin folder, read as a skin reads them: each file
// once however many pictures name it (by the file, not by its name: a link
// or a second name is the same file), and all of them together held to the
// skin's pixel budget, charged by the size each header claims before any
// pixel is decoded.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <velmora1/Skin.h>

namespace velmora::app {

// Whether anything is at the path, following links. HostError 75 naming the
// path and the reason where that cannot be told (a link that loops, a
// folder that may not be searched).
bool PathExists(const std::string& path);

class SkinFiles {
public:
    // Reads the file and charges what it claims to decode to; a file added
    // before is neither read nor charged again. HostError 53, 75 or 481
    // naming the path, and 481 naming the budget once the files added so
    // far would decode to more than Skin::MaxPicturePixels. Returns the
    // file's number for Picture().
    size_t Add(const std::string& path);
    // Decodes every file added; HostError 481 naming the file that is not
    // an image.
    void DecodeAll();
    Skin::PictureRef Picture(size_t file) const { return files_[file].picture; }

    int64_t PixelsCharged() const { return pixels_; }

private:
    struct File {
        std::string path;
        std::vector<uint8_t> bytes;
        Skin::PictureRef picture;
    };
    std::vector<File> files_;
    std::map<std::pair<uint64_t, uint64_t>, size_t> byIdentity_;  // (device, inode)
    int64_t pixels_ = 0;
};

}  // namespace velmora::app
