#pragma once
// The channel masks of a 32-bit BMP stored with bit fields: where red,
// green, blue and (in the larger headers) alpha sit in each pixel word.
#include <cstdint>
#include <vector>

namespace velmora::raster {

class BmpBitFields {
public:
    // Reads the masks of a BI_BITFIELDS (3) or BI_ALPHABITFIELDS (6) image:
    // inside a header of 52 bytes or more, else in the three or four words
    // after a 40-byte header. HostError 481 for masks that are missing,
    // empty for a colour, not one run of bits, or overlapping.
    BmpBitFields(const std::vector<uint8_t>& bytes, uint32_t headerSize, uint32_t compression);
    // The masks of a 32-bit image without bit fields: blue, green and red in
    // the low three bytes, the fourth unused (opaque).
    BmpBitFields() : red_{MakeMask(0x00FF0000)}, green_{MakeMask(0x0000FF00)}, blue_{MakeMask(0x000000FF)} {}

    // A pixel word to 0xAARRGGBB; no alpha mask is opaque.
    uint32_t Unpack(uint32_t word) const {
        return Channel(alpha_, word, 0xFF) << 24 | Channel(red_, word, 0) << 16 | Channel(green_, word, 0) << 8 |
               Channel(blue_, word, 0);
    }

private:
    struct Mask {
        uint32_t bits = 0;
        int shift = 0;
        uint32_t max = 0;  // the channel's largest value, all bits set
    };
    static Mask MakeMask(uint32_t bits);
    // The channel scaled to 0..255, rounded.
    static uint32_t Channel(const Mask& m, uint32_t word, uint32_t absent) {
        if (!m.bits) return absent;
        const uint32_t v = (word & m.bits) >> m.shift;
        if (m.max == 0xFF) return v;  // eight bits already
        return uint32_t((uint64_t(v) * 255 + m.max / 2) / m.max);
    }

    Mask red_, green_, blue_, alpha_;
};

}  // namespace velmora::raster
