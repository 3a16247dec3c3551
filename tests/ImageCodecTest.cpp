// Picture files: PNG and BMP decoding, refusal of what is not a picture or is
// too large, and the HIMETRIC size of a loaded picture.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include <velmora1/host/HostError.h>
#include "raster/ImageCodec.h"
#include "raster/PixelImage.h"
#include "raster/RasterPicture.h"
#include "support/HostErrors.h"

namespace velmora::testing {
namespace {

using raster::PixelImage;
using raster::Rgb;
using Bytes = std::vector<uint8_t>;

constexpr uint32_t Opaque = 0xFF000000u;

PixelImage Pattern(int w, int h) {
    PixelImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.At(x, y) = Rgb(40 * x + 1, 30 * y + 2, (x * 7 + y * 13) & 0xFF);
    return image;
}

void ExpectOpaqueCopyOf(const PixelImage& decoded, const PixelImage& original) {
    ASSERT_EQ(decoded.width, original.width);
    ASSERT_EQ(decoded.height, original.height);
    for (int y = 0; y < original.height; ++y)
        for (int x = 0; x < original.width; ++x)
            ASSERT_EQ(decoded.At(x, y), Opaque | original.At(x, y)) << x << ", " << y;
}

// Expects a HostError 481 whose message says it is an invalid picture.
void ExpectInvalidPicture(const Bytes& bytes, const std::string& what) {
    const host::HostError e = HostErrorOf([&] { raster::DecodeImage(bytes); });
    EXPECT_EQ(e.Number(), 481) << what;
    EXPECT_NE(std::string(e.what()).find("Invalid picture"), std::string::npos) << e.what();
}

// ---- hand-made files ---------------------------------------------------------

void Put16(Bytes& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// A BMP with a 40-byte info header, the palette (0x00RRGGBB entries) and the
// rows as given, each already padded to four bytes.
Bytes MakeBmp(int32_t width, int32_t height, uint16_t bitsPerPixel, const std::vector<uint32_t>& palette,
              const Bytes& rows, uint32_t compression = 0) {
    const size_t dataOffset = 14 + 40 + palette.size() * 4;
    Bytes b(dataOffset + rows.size(), 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, uint32_t(b.size()));
    Put32(b, 10, uint32_t(dataOffset));
    Put32(b, 14, 40);
    Put32(b, 18, uint32_t(width));
    Put32(b, 22, uint32_t(height));
    Put16(b, 26, 1);
    Put16(b, 28, bitsPerPixel);
    Put32(b, 30, compression);
    Put32(b, 46, uint32_t(palette.size()));
    for (size_t i = 0; i < palette.size(); ++i) Put32(b, 54 + 4 * i, palette[i]);
    std::copy(rows.begin(), rows.end(), b.begin() + long(dataOffset));
    return b;
}

void PngToVector(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// A PNG written by the decoding library itself, for colour types our own
// encoder never writes.
Bytes MakePng(uint32_t width, uint32_t height, int colorType, const std::vector<Bytes>& rows,
              const std::vector<png_color>& palette = {}, const Bytes& transparency = {}) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "could not write the test PNG";
        return {};
    }
    png_set_write_fn(png, &out, PngToVector, nullptr);
    png_set_IHDR(png, info, width, height, 8, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!transparency.empty()) png_set_tRNS(png, info, transparency.data(), int(transparency.size()), nullptr);
    png_write_info(png, info);
    for (const Bytes& row : rows) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

uint32_t Crc32(const uint8_t* data, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A valid PNG whose header claims another size, with the header's checksum
// made right so that only the size is wrong.
Bytes PngClaimingSize(uint32_t width, uint32_t height) {
    Bytes png = raster::EncodePng(Pattern(2, 2));
    // Signature (8), IHDR length (4), "IHDR" (4), width, height, ..., CRC at 29.
    auto putBig = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = uint8_t(v >> (24 - 8 * i));
    };
    putBig(16, width);
    putBig(20, height);
    putBig(29, Crc32(png.data() + 12, 17));
    return png;
}

// ---- PNG -----------------------------------------------------------------------

TEST(PngDecoding, EncodedSurfaceDecodesToTheSamePixels) {
    const PixelImage original = Pattern(5, 3);
    const Bytes png = raster::EncodePng(original);
    EXPECT_EQ(raster::DetectImageFormat(png), raster::ImageFormat::Png);
    ExpectOpaqueCopyOf(raster::DecodeImage(png), original);
}

TEST(PngDecoding, AlphaIsKeptForTranslucentSkins) {
    const Bytes png = MakePng(2, 1, PNG_COLOR_TYPE_RGB_ALPHA, {{255, 0, 0, 0, 10, 20, 30, 128}});
    const PixelImage image = raster::DecodeImage(png);
    EXPECT_EQ(image.At(0, 0), 0x00FF0000u);
    EXPECT_EQ(image.At(1, 0), 0x80000000u | Rgb(10, 20, 30));
}

TEST(PngDecoding, AnImageEncodedWithItsAlphaDecodesToTheSamePixels) {
    PixelImage translucent = Pattern(4, 3);
    const uint32_t alphas[] = {0x00, 0x01, 0x80, 0xFE, 0xFF};
    for (size_t i = 0; i < translucent.pixels.size(); ++i) translucent.pixels[i] |= alphas[i % 5] << 24;
    const PixelImage decoded = raster::DecodeImage(raster::EncodePng(translucent, raster::PngAlpha::Kept));
    EXPECT_EQ(decoded.width, translucent.width);
    EXPECT_EQ(decoded.height, translucent.height);
    EXPECT_EQ(decoded.pixels, translucent.pixels);
    // Dropped, the same pixels come back opaque.
    ExpectOpaqueCopyOf(raster::DecodeImage(raster::EncodePng(translucent)), Pattern(4, 3));
}

TEST(PngDecoding, GreyAndPalettedImagesBecomeRgb) {
    const PixelImage grey = raster::DecodeImage(MakePng(2, 1, PNG_COLOR_TYPE_GRAY, {{0, 200}}));
    EXPECT_EQ(grey.At(0, 0), Opaque | Rgb(0, 0, 0));
    EXPECT_EQ(grey.At(1, 0), Opaque | Rgb(200, 200, 200));

    const std::vector<png_color> palette = {{255, 0, 0}, {0, 0, 255}};
    const PixelImage paletted =
        raster::DecodeImage(MakePng(3, 1, PNG_COLOR_TYPE_PALETTE, {{1, 0, 1}}, palette, Bytes{255, 0}));
    EXPECT_EQ(paletted.At(0, 0), 0x00000000u | Rgb(0, 0, 255));  // entry 1 is transparent
    EXPECT_EQ(paletted.At(1, 0), Opaque | Rgb(255, 0, 0));
}

TEST(PngDecoding, TruncatedOrCorruptFileIsAnInvalidPicture) {
    const Bytes png = raster::EncodePng(Pattern(8, 8));
    ExpectInvalidPicture(Bytes(png.begin(), png.begin() + long(png.size() / 2)), "half a PNG");
    ExpectInvalidPicture(Bytes(png.begin(), png.begin() + 8), "a bare PNG signature");
    Bytes corrupt = png;
    corrupt[20] ^= 0x40;  // the header's checksum no longer matches
    ExpectInvalidPicture(corrupt, "a PNG with a damaged header");
}

TEST(PngDecoding, HeaderClaimingAHugeImageIsRefusedBeforeAllocating) {
    // Pixels for 100000 x 100000 would need 40 GB: a HostError rather than
    // an allocation failure shows the size was checked first.
    ExpectInvalidPicture(PngClaimingSize(100000, 100000), "a 100000 x 100000 PNG");
    ExpectInvalidPicture(PngClaimingSize(raster::MaxImageSide + 1, 1), "a PNG one pixel too wide");
    ExpectInvalidPicture(PngClaimingSize(4096, 8192), "a PNG within the side limit but above the pixel limit");
}

// ---- BMP -----------------------------------------------------------------------

TEST(BmpDecoding, EncodedSurfaceDecodesToTheSamePixels) {
    for (int width : {1, 2, 3, 4, 5}) {  // every row padding
        const PixelImage original = Pattern(width, 3);
        const Bytes bmp = raster::EncodeBmp(original);
        EXPECT_EQ(raster::DetectImageFormat(bmp), raster::ImageFormat::Bmp);
        ExpectOpaqueCopyOf(raster::DecodeImage(bmp), original);
    }
}

TEST(BmpDecoding, RowsAreBottomUpUnlessTheHeightIsNegative) {
    // Two rows of one 24-bit pixel (blue, green, red order), padded to 4 bytes.
    const Bytes rows = {0, 0, 255, 0, 255, 0, 0, 0};  // first stored row red, second blue
    const PixelImage bottomUp = raster::DecodeImage(MakeBmp(1, 2, 24, {}, rows));
    EXPECT_EQ(bottomUp.At(0, 1), Opaque | Rgb(255, 0, 0));
    EXPECT_EQ(bottomUp.At(0, 0), Opaque | Rgb(0, 0, 255));
    const PixelImage topDown = raster::DecodeImage(MakeBmp(1, -2, 24, {}, rows));
    EXPECT_EQ(topDown.At(0, 0), Opaque | Rgb(255, 0, 0));
    EXPECT_EQ(topDown.At(0, 1), Opaque | Rgb(0, 0, 255));
}

TEST(BmpDecoding, PalettedImagesLookTheirColoursUp) {
    const std::vector<uint32_t> palette = {0x00102030, 0x00FFFFFF};
    // 8 bits: one row of three pixels, padded to 4 bytes.
    const PixelImage eight = raster::DecodeImage(MakeBmp(3, 1, 8, palette, {1, 0, 1, 0}));
    EXPECT_EQ(eight.At(0, 0), Opaque | Rgb(255, 255, 255));
    EXPECT_EQ(eight.At(1, 0), Opaque | Rgb(0x10, 0x20, 0x30));
    // 1 bit: pixels from the high bit down.
    const PixelImage one = raster::DecodeImage(MakeBmp(4, 1, 1, palette, {0b10100000, 0, 0, 0}));
    EXPECT_EQ(one.At(0, 0), Opaque | Rgb(255, 255, 255));
    EXPECT_EQ(one.At(1, 0), Opaque | Rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(one.At(2, 0), Opaque | Rgb(255, 255, 255));
    EXPECT_EQ(one.At(3, 0), Opaque | Rgb(0x10, 0x20, 0x30));
}

TEST(BmpDecoding, DamagedOrUnsupportedFilesAreInvalidPictures) {
    const Bytes good = raster::EncodeBmp(Pattern(4, 4));
    ExpectInvalidPicture(Bytes(good.begin(), good.end() - 5), "a BMP missing its last bytes");
    ExpectInvalidPicture(Bytes(good.begin(), good.begin() + 30), "a BMP cut inside its header");
    ExpectInvalidPicture(MakeBmp(2, 2, 16, {}, Bytes(8, 0)), "a 16-bit BMP");
    ExpectInvalidPicture(MakeBmp(2, 2, 8, {0, 0}, Bytes(8, 0), 1), "a run-length BMP");
    ExpectInvalidPicture(MakeBmp(0, 2, 24, {}, Bytes(8, 0)), "a BMP with no width");
    ExpectInvalidPicture(MakeBmp(-2, 2, 24, {}, Bytes(16, 0)), "a BMP with a negative width");
}

TEST(BmpDecoding, HeaderClaimingAHugeImageIsRefusedBeforeAllocating) {
    ExpectInvalidPicture(MakeBmp(100000, 100000, 24, {}, Bytes(16, 0)), "a 100000 x 100000 BMP");
    ExpectInvalidPicture(MakeBmp(100000, INT32_MIN, 24, {}, Bytes(16, 0)), "a BMP with the lowest height");
}

// ---- what is not a picture -------------------------------------------------------

TEST(ImageFiles, BytesThatAreNotAnImageAreAnInvalidPicture) {
    const std::string text = "{\"Value\": 37, \"Max\": 100}\r\nsome notes\r\n";
    ExpectInvalidPicture(Bytes(text.begin(), text.end()), "a text file");
    ExpectInvalidPicture({}, "an empty file");
    ExpectInvalidPicture({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "a GIF");
    ExpectInvalidPicture({'B'}, "a single B");
}

TEST(ImageFiles, LoadingAMissingFileIsFileNotFoundAndATextFileAnInvalidPicture) {
    const std::string dir = ::testing::TempDir();
    EXPECT_EQ(HostErrorNumberOf([&] { raster::LoadPictureFile(dir + "/no-such-picture.png"); }), 53);
    const std::string textPath = dir + "/not-a-picture.bmp";
    raster::WriteFileBytes(textPath, Bytes{'h', 'e', 'l', 'l', 'o'});
    EXPECT_EQ(HostErrorNumberOf([&] { raster::LoadPictureFile(textPath); }), 481);
}

// ---- picture objects -------------------------------------------------------------

TEST(PictureSize, HimetricIsThePixelSizeAt96DotsPerInchRounded) {
    struct Case {
        int pixels, himetric;
    };
    for (const Case c : {Case{0, 0}, Case{1, 26}, Case{16, 423}, Case{17, 450}, Case{32, 847}, Case{96, 2540}})
        EXPECT_EQ(raster::PixelsToHimetric(c.pixels), c.himetric) << c.pixels << " px";
}

TEST(PictureSize, LoadedPictureReportsItsSizeInHimetricAndAHandle) {
    const Bytes png = raster::EncodePng(Pattern(16, 17));
    const host::PictureRef fromPng = raster::LoadPictureBytes(png);
    EXPECT_EQ(fromPng->Width(), 423);
    EXPECT_EQ(fromPng->Height(), 450);
    EXPECT_NE(fromPng->Handle(), 0);
    ASSERT_NE(fromPng->Pixels(), nullptr);
    EXPECT_EQ(fromPng->Pixels()->width, 16);

    const std::string path = ::testing::TempDir() + "/skin32.bmp";
    raster::WriteFileBytes(path, raster::EncodeBmp(Pattern(32, 16)));
    const host::PictureRef fromBmp = raster::LoadPictureFile(path);
    EXPECT_EQ(fromBmp->Width(), 847);
    EXPECT_EQ(fromBmp->Height(), 423);
    EXPECT_NE(fromBmp->Handle(), fromPng->Handle());
}

TEST(PictureSize, LoadedPictureKeepsTheFilesBytes) {
    const Bytes bmp = raster::EncodeBmp(Pattern(3, 3));
    const host::PictureRef picture = raster::LoadPictureBytes(bmp);
    const auto& loaded = static_cast<const raster::RasterPicture&>(*picture);
    EXPECT_EQ(loaded.EncodedBytes(), bmp);
    EXPECT_EQ(loaded.Format(), raster::ImageFormat::Bmp);
}

}  // namespace
}  // namespace velmora::testing
