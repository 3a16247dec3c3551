#pragma once
// Image files to pixels and back. Decoding refuses an image larger than the
// limits below before allocating its pixels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "raster/PixelImage.h"

namespace velmora::raster {

constexpr int32_t MaxImageSide = 16384;               // pixels, each direction
constexpr int64_t MaxImagePixels = int64_t{1} << 24;  // 16 Mi pixels (64 MiB)
// An image file read from disk: the largest image stored uncompressed in
// 32-bit pixels, and a little for its headers.
constexpr std::size_t MaxImageFileBytes = std::size_t(MaxImagePixels) * 4 + (std::size_t{1} << 20);

enum class ImageFormat { Png, Bmp };

const char* ImageFormatName(ImageFormat format);  // "png", "bmp"

// Refuses a size past the limits above (or empty) with HostError 481,
// before any pixel of it exists or is read.
void CheckImageSize(int64_t width, int64_t height);

// The format of encoded bytes by their signature; throws HostError 481 if
// they are neither PNG nor BMP.
ImageFormat DetectImageFormat(const std::vector<uint8_t>& bytes);

// The pixel size an image's header claims, checked against the limits above
// without decoding anything. Throws HostError 481.
struct ImageSize {
    int64_t width = 0, height = 0;
};
ImageSize ClaimedImageSize(const std::vector<uint8_t>& bytes);

// 0xAARRGGBB pixels. Throws HostError 481 ("Invalid picture") with a reason.
PixelImage DecodeImage(const std::vector<uint8_t>& bytes);

// Whether a PNG keeps the top byte of each pixel as its opacity, or is
// opaque whatever that byte holds (a surface's or screenshot's pixels).
enum class PngAlpha { Dropped, Kept };
// A PNG of the pixels: 0x00RRGGBB, or 0xAARRGGBB with PngAlpha::Kept.
std::vector<uint8_t> EncodePng(const PixelImage& image, PngAlpha alpha = PngAlpha::Dropped);
// A 24-bit bottom-up BMP of the same.
std::vector<uint8_t> EncodeBmp(const PixelImage& image);

// Only a regular file of at most MaxImageFileBytes; HostError 53 when it is
// missing, 75 when it cannot be read or is not a file, 481 when too large.
std::vector<uint8_t> ReadFileBytes(const std::string& path);
// A plain write that truncates whatever is there, for test fixtures and
// scratch files. What a user keeps (forms, shots, recorded pictures) is
// written with headless::ReplaceFileAtomically instead.
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);  // throws 75

}  // namespace velmora::raster
