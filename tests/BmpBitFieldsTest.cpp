// 32-bit BMPs stored with bit fields: each channel is where its mask says,
// alpha comes from the alpha mask of the larger headers, and masks that
// cannot be honoured are refused rather than shown in wrong colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <velmora1/host/HostError.h>
#include "raster/ImageCodec.h"

namespace velmora::testing {

namespace {

using Bytes = std::vector<uint8_t>;

// Holds the bits of a pixel word that belong to each channel. An alpha of 0 means there is no
// alpha field, and the pixels are then expected to be opaque.
struct Masks {
    uint32_t red, green, blue, alpha;
};

// Writes v low byte first, as BMP files store numbers: 0x00FF0000 becomes 00 00 FF 00. The range
// is not checked, so at + 3 must lie inside b.
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// A one-row, top-down BMP of the given 32-bit words, with the masks inside
// a header of `headerSize` bytes (52 and more) or after a 40-byte one.
Bytes BitFieldsBmp(uint32_t headerSize, uint32_t compression, const Masks& m, const std::vector<uint32_t>& words) {
    const bool masksAfterHeader = headerSize == 40;
    // The masks begin at offset 54, which is 14 + 40, in both layouts. After a 40-byte header,
    // compression 3 adds three masks and puts the pixels at 66; compression 6 adds a fourth and
    // puts them at 70. A 124-byte header contains its masks, so the pixels start at 138.
    const size_t dataOffset = 14 + headerSize + (masksAfterHeader ? (compression == 6 ? 16 : 12) : 0);
    Bytes b(dataOffset + 4 * words.size(), 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, uint32_t(b.size()));
    Put32(b, 10, uint32_t(dataOffset));
    Put32(b, 14, headerSize);
    Put32(b, 18, uint32_t(words.size()));
    Put32(b, 22, uint32_t(-1));  // one row, top down
    b[26] = 1;
    b[28] = 32;
    Put32(b, 30, compression);
    Put32(b, 54, m.red);
    Put32(b, 58, m.green);
    Put32(b, 62, m.blue);
    // With a 40-byte header and compression 3, offset 66 is already the first pixel, so no alpha
    // mask goes there.
    if (!masksAfterHeader || compression == 6) Put32(b, 66, m.alpha);
    for (size_t i = 0; i < words.size(); ++i) Put32(b, dataOffset + 4 * i, words[i]);
    return b;
}

constexpr Masks Bgra{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
constexpr Masks Rgba{0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};

}  // namespace

TEST(BmpBitFields, ChannelsAndAlphaComeFromTheMasks) {
    const struct {
        const char* what;
        uint32_t headerSize, compression;
        Masks masks;
        std::vector<uint32_t> words;
        // In the 5-6-5 case the word 0x07F0 has green 63 of 63, giving 0xFF, and blue 16 of 31,
        // giving 16 * 255 / 31 = 131.6, rounded to 0x84. An alpha field that reads 0 stays 0 and
        // does not turn opaque.
        std::vector<uint32_t> expected;  // 0xAARRGGBB
    } cases[] = {
        {"the usual order with alpha (V5 header)", 124, 3, Bgra, {0x80FF0000, 0x0000FF00}, {0x80FF0000, 0x0000FF00}},
        {"red and blue swapped with alpha (V4 header)", 108, 3, Rgba, {0xFF0000FF, 0x40FF0000},
         {0xFFFF0000, 0x400000FF}},
        {"masks after a 40-byte header, no alpha: opaque", 40, 3, Rgba, {0x000000FF, 0x00FF0000},
         {0xFFFF0000, 0xFF0000FF}},
        {"alpha bit fields after a 40-byte header", 40, 6, Bgra, {0x00123456, 0xFF123456}, {0x00123456, 0xFF123456}},
        {"5-6-5 fields scaled to 8 bits", 108, 3, {0xF800, 0x07E0, 0x001F, 0}, {0xF800, 0x07E0 | 0x0010},
         {0xFFFF0000, 0xFF00FF84}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const raster::PixelImage image = raster::DecodeImage(BitFieldsBmp(c.headerSize, c.compression, c.masks, c.words));
        // A wrong width ends the test here, because the loop below would otherwise ask for pixels
        // outside the image.
        ASSERT_EQ(image.width, int32_t(c.expected.size()));
        for (size_t x = 0; x < c.expected.size(); ++x)
            EXPECT_EQ(image.At(int32_t(x), 0), c.expected[x]) << "pixel " << x << " of " << std::hex << c.words[x];
    }
}

TEST(BmpBitFields, MasksThatCannotBeHonouredAreRefused) {
    const struct {
        const char* what;
        Masks masks;
        // Text the message must contain. The first case also has no blue mask, yet the split red
        // mask is what must be reported.
        const char* says;
    } cases[] = {
        {"a mask in two runs", {0x00FF00FF, 0x0000FF00, 0x00000000, 0}, "one run"},
        {"overlapping colours", {0x00FFFF00, 0x0000FF00, 0x000000FF, 0}, "overlap"},
        {"alpha over a colour", {0x00FF0000, 0x0000FF00, 0x000000FF, 0x000000FF}, "overlap"},
        {"no mask for blue", {0x00FF0000, 0x0000FF00, 0, 0xFF000000}, "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            raster::DecodeImage(BitFieldsBmp(124, 3, c.masks, {0x11223344}));
            ADD_FAILURE() << "decoded";
        } catch (const host::HostError& e) {
            EXPECT_EQ(e.Number(), host::ErrorNumber::InvalidPicture);
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace velmora::testing
