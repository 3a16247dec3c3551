/*
 * Turns the channel masks of a BMP into the shift and range that Unpack applies to each pixel. The
 * constructor checks that the mask words are present, then passes each through MakeMask. A failed
 * check throws through Refuse, so a finished object has three non-empty colour masks and no bit
 * shared between channels.
 */
#include "raster/BmpBitFields.h"

#include <bit>

#include <velmora1/host/HostError.h>

namespace velmora::raster {

namespace {

constexpr size_t FileHeader = 14;
constexpr uint32_t InfoHeader = 40;  // BITMAPINFOHEADER, without masks
constexpr uint32_t AlphaBitFields = 6;

[[noreturn]] void Refuse(const char* why) {
    throw host::HostError(host::ErrorNumber::InvalidPicture, std::string("Invalid picture: BMP ") + why);
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

}  // namespace

BmpBitFields::Mask BmpBitFields::MakeMask(uint32_t bits) {
    if (!bits) return {};
    const int shift = std::countr_zero(bits);
    // Adding one to a solid run clears all its bits, so the test below gives zero: 0x00FF0000
    // gives shift 16 and run 0xFF, while 0x5 leaves 4 and is refused.
    const uint32_t run = bits >> shift;
    if ((run & (run + 1)) != 0) Refuse("bit-field mask is not one run of bits");
    return {bits, shift, run};
}

BmpBitFields::BmpBitFields(const std::vector<uint8_t>& bytes, uint32_t headerSize, uint32_t compression) {
    // The masks follow the 40-byte header's fields in both layouts: inside
    // a larger header, or as words right after a 40-byte one.
    const bool withAlpha = headerSize >= 56 || compression == AlphaBitFields;
    const size_t words = withAlpha ? 4 : 3;
    const size_t at = FileHeader + InfoHeader;
    // With four masks, a 40-byte header needs 70 bytes of file, and a larger header must itself
    // span 56. The caller has already checked that the header lies within the bytes.
    if (headerSize == InfoHeader ? at + 4 * words > bytes.size() : headerSize < InfoHeader + 4 * words)
        Refuse("bit-field masks are missing");
    red_ = MakeMask(Le32(bytes, at));
    green_ = MakeMask(Le32(bytes, at + 4));
    blue_ = MakeMask(Le32(bytes, at + 8));
    if (withAlpha) alpha_ = MakeMask(Le32(bytes, at + 12));
    if (!red_.bits || !green_.bits || !blue_.bits) Refuse("bit-field mask is empty for a colour");
    if ((red_.bits & green_.bits) || (red_.bits & blue_.bits) || (green_.bits & blue_.bits) ||
        ((red_.bits | green_.bits | blue_.bits) & alpha_.bits))
        Refuse("bit-field masks overlap");
}

}  // namespace velmora::raster
