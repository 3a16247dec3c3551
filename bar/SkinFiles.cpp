/*
 * Reads a skin's picture files in two passes. Add takes in a file's raw bytes, checks their format
 * and adds the header's size to a running total, and DecodeAll later turns the kept bytes into
 * pictures. The number Add returns is an index into files_, so Picture has nothing to give for it
 * until DecodeAll has run. Decoder errors from either pass are rethrown with the file's path in
 * them.
 */
#include "bar/SkinFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <velmora1/host/HostError.h>
#include "files/FileKind.h"
#include "raster/ImageCodec.h"
#include "raster/RasterPicture.h"

namespace velmora::app {

namespace {

constexpr const char* PicturePrefix = "Invalid picture: ";

// The decoder's error with the file it was decoding: its message says what
// is wrong but not where.
[[noreturn]] void InvalidPictureIn(const std::string& path, const host::HostError& e) {
    // The prefix is cut only from the start of the message, so it is not doubled: "Invalid
    // picture: X" becomes "Invalid picture: <path>: X".
    std::string why = e.what();
    if (why.rfind(PicturePrefix, 0) == 0) why.erase(0, std::strlen(PicturePrefix));
    throw host::HostError(e.Number(), PicturePrefix + path + ": " + why);
}

}  // namespace

// A link whose target is gone gives ENOENT and so counts as absent.
bool PathExists(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return true;
    if (errno == ENOENT) return false;
    throw host::PathAccessError(path, std::string("cannot read: ") + std::strerror(errno));
}

size_t SkinFiles::Add(const std::string& path) {
    struct stat st {};
    // A file that is missing or cannot be looked at is left to the reader,
    // which says which.
    if (::stat(path.c_str(), &st) == 0) {
        const auto identity = std::pair<uint64_t, uint64_t>(st.st_dev, st.st_ino);
        if (const auto known = byIdentity_.find(identity); known != byIdentity_.end()) return known->second;
        byIdentity_[identity] = files_.size();
    }
    File file{path, raster::ReadFileBytes(path), nullptr};
    raster::ImageSize size;
    try {
        raster::DetectImageFormat(file.bytes);
        size = raster::ClaimedImageSize(file.bytes);
    } catch (const host::HostError& e) {
        InvalidPictureIn(path, e);
    }
    pixels_ += size.width * size.height;
    // The total already includes this file, so a sum equal to the limit still passes.
    if (pixels_ > Skin::MaxPicturePixels)
        throw host::HostError(host::ErrorNumber::InvalidPicture,
                              PicturePrefix + path + ": the skin's pictures would hold " + std::to_string(pixels_) +
                                  " pixels, more than the " + std::to_string(Skin::MaxPicturePixels) +
                                  " a skin may hold");
    files_.push_back(std::move(file));
    return files_.size() - 1;
}

void SkinFiles::DecodeAll() {
    for (File& file : files_) {
        // An earlier call has used up this file's bytes; a repeated call decodes just the files
        // added since.
        if (file.picture) continue;
        try {
            file.picture = raster::LoadPictureBytes(std::move(file.bytes));
        } catch (const host::HostError& e) {
            InvalidPictureIn(file.path, e);
        }
        file.bytes = {};
    }
}

}  // namespace velmora::app
