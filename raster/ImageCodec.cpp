/*
 * Converts PNG and BMP bytes to 32-bit pixels and back, and reads and writes the files that hold
 * them. DecodeImage picks a decoder by signature; both decoders pass the claimed size through
 * CheckImageSize before they allocate pixels, and ClaimedImageSize stops after that check. PNG
 * work goes through libpng with callbacks over byte vectors, and its errors return by longjmp to a
 * setjmp in the calling codec function, which frees the libpng structs and throws a HostError. BMP
 * is parsed and written by hand.
 */
#include "raster/ImageCodec.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include <velmora1/host/HostError.h>
#include "files/ReadFile.h"
#include "raster/BmpBitFields.h"

namespace velmora::raster {

namespace {

[[noreturn]] void InvalidPicture(const std::string& why) {
    throw host::HostError(host::ErrorNumber::InvalidPicture, "Invalid picture: " + why);
}

}  // namespace

void CheckImageSize(int64_t width, int64_t height) {
    if (width <= 0 || height <= 0) InvalidPicture("empty image");
    // The side limits are tested first, so the product is formed only from sides of at most 16384
    // and cannot overflow. 4096 x 4096 is exactly the pixel limit and passes; 16384 x 1025 is
    // refused although each side is allowed.
    if (width > MaxImageSide || height > MaxImageSide || width * height > MaxImagePixels)
        InvalidPicture("image of " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels is larger than the limit of " + std::to_string(MaxImageSide) + " per side and " +
                       std::to_string(MaxImagePixels) + " pixels");
}

namespace {

// ---- PNG -------------------------------------------------------------------

struct PngSource {
    // Borrowed from the caller of DecodePng, and must outlive the libpng read struct.
    const std::vector<uint8_t>* bytes;
    size_t offset;
};

void PngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // libpng expects exactly the count it asked for, so a short source is an error, never a
    // partial read. png_error does not return, which keeps the copy below within the vector.
    if (src->offset + count > src->bytes->size()) png_error(png, "truncated data");
    std::memcpy(out, src->bytes->data() + src->offset, count);
    src->offset += count;
}

struct PngFailure {
    std::string message;
};

// libpng requires that its error handler never returns. The text is copied into the PngFailure of
// the calling codec function before the jump, as that object is still there once setjmp returns
// the second time.
void PngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    failure->message = message ? message : "decoding error";
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}

PixelImage DecodePng(const std::vector<uint8_t>& bytes) {
    // The header chunk comes first in every PNG: its size is checked before
    // libpng reads on, so that a file claiming a huge image is refused for
    // its size even when the rest of it is missing or damaged.
    if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0)
        CheckImageSize(Be32(bytes, 16), Be32(bytes, 20));
    PngFailure failure;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, PngError, PngWarning);
    if (!png) InvalidPicture("out of memory");
    png_infop info = png_create_info_struct(png);
    PngSource source{&bytes, 0};
    PixelImage image;
    std::vector<png_bytep> rows;
    // Errors raised by the libpng calls below come back here. The read struct is a C object
    // without a destructor, so it has to be destroyed before the exception leaves.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        InvalidPicture("PNG " + failure.message);
    }
    // Our own limits are checked just below, right after the header and
    // before any row exists, with a message that gives the size; libpng's
    // check at our limits would refuse first with only "Invalid IHDR data".
    // Its limit stays at the largest size a PNG header can hold.
    png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
    // Caps what libpng may allocate for a single chunk at 8 MiB, since the pixel limits do not
    // bound the ancillary chunks.
    png_set_chunk_malloc_max(png, 8u << 20);
    png_set_read_fn(png, &source, PngRead);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (width > uint32_t(MaxImageSide) || height > uint32_t(MaxImageSide) ||
        int64_t(width) * int64_t(height) > MaxImagePixels) {
        // CheckImageSize throws here, as the same limits have just failed. An exception does not
        // pass through the setjmp branch, so the struct is freed first.
        png_destroy_read_struct(&png, &info, nullptr);
        CheckImageSize(width, height);
    }
    // Everything to 8-bit BGRA in memory, which is 0xAARRGGBB on a little-endian word.
    png_set_expand(png);
    // Samples of 16 bits are cut to 8, since each channel has one byte in the result.
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Pixels without alpha get an opaque fourth byte; those with alpha keep their own. Either way
    // a pixel takes four bytes, which the row pointers below depend on.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    // Asked for before the update below, so that png_read_image merges the passes of an interlaced
    // file into whole rows.
    png_set_interlace_handling(png);
    // Makes the transformations above take effect on the row layout, so it must follow them and
    // precede the first row read.
    png_read_update_info(png, info);
    image = PixelImage(int32_t(width), int32_t(height));
    rows.resize(height);
    // Each pointer aims straight into the image, so libpng decodes in place without a second copy.
    // The buffer must not be resized until the read is over.
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = reinterpret_cast<png_bytep>(&image.pixels[size_t(y) * width]);
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file cut off after its pixel data is still refused.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

// ---- BMP -------------------------------------------------------------------

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

PixelImage DecodeBmp(const std::vector<uint8_t>& bytes) {
    constexpr size_t FileHeader = 14;
    // The fixed fields read below end at byte 50, so this length covers them all before any is
    // read.
    if (bytes.size() < FileHeader + 40) InvalidPicture("BMP truncated header");
    const uint32_t dataOffset = Le32(bytes, 10);
    const uint32_t headerSize = Le32(bytes, 14);
    if (headerSize < 40 || FileHeader + headerSize > bytes.size()) InvalidPicture("BMP unsupported header");
    const int32_t width = int32_t(Le32(bytes, 18));
    const int32_t rawHeight = int32_t(Le32(bytes, 22));
    const uint16_t bpp = Le16(bytes, 28);
    const uint32_t compression = Le32(bytes, 30);
    uint32_t paletteCount = Le32(bytes, 46);
    const bool topDown = rawHeight < 0;
    // Widened before the negation, because the lowest 32-bit value has no positive counterpart in
    // 32 bits.
    const int64_t height = topDown ? -int64_t(rawHeight) : rawHeight;
    CheckImageSize(width, height);
    // Bit fields (3, and 6 with an alpha mask) only for 32-bit pixels.
    const bool bitFields = compression == 3 || compression == 6;
    if (compression != 0 && !(bitFields && bpp == 32)) InvalidPicture("BMP compression is not supported");
    const BmpBitFields masks = bitFields ? BmpBitFields(bytes, headerSize, compression) : BmpBitFields();
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) InvalidPicture("BMP bit depth not supported");
    std::vector<uint32_t> palette;
    if (bpp <= 8) {
        // Zero stands for a full palette, and a count beyond what the depth can index is cut to
        // the same size: 16 entries at 4 bits.
        if (paletteCount == 0 || paletteCount > (1u << bpp)) paletteCount = 1u << bpp;
        const size_t at = FileHeader + headerSize;
        if (at + size_t(paletteCount) * 4 > bytes.size()) InvalidPicture("BMP truncated palette");
        // The fourth byte of an entry is dropped and replaced by full opacity.
        for (uint32_t i = 0; i < paletteCount; ++i) palette.push_back(0xFF000000u | (Le32(bytes, at + 4 * i) & 0xFFFFFF));
    }
    // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits use 15 bytes and take (120
    // + 31) / 32 * 4 = 16.
    const size_t stride = ((size_t(width) * bpp + 31) / 32) * 4;
    // The offset is tested first, so the subtraction cannot wrap below zero. Once this passes, the
    // row reads below stay within the bytes.
    if (dataOffset > bytes.size() || bytes.size() - dataOffset < stride * size_t(height))
        InvalidPicture("BMP truncated pixel data");
    PixelImage image(width, int32_t(height));
    for (int64_t row = 0; row < height; ++row) {
        const uint8_t* src = bytes.data() + dataOffset + stride * size_t(row);
        // Rows are stored from the bottom up unless the height was negative, so in a bottom-up
        // image of 10 rows the first stored row becomes y = 9.
        const int32_t y = int32_t(topDown ? row : height - 1 - row);
        for (int32_t x = 0; x < width; ++x) {
            uint32_t px;
            switch (bpp) {
                case 32: px = masks.Unpack(Le32(bytes, size_t(src - bytes.data()) + 4 * size_t(x))); break;
                case 24: px = 0xFF000000u | (uint32_t(src[3 * x + 2]) << 16) | (uint32_t(src[3 * x + 1]) << 8) | src[3 * x]; break;
                default: {
                    const size_t bit = size_t(x) * bpp;
                    // Pixels are packed from the high bits down. At 4 bits, x = 3 starts at bit
                    // 12, which is byte 1 with shift 8 - 4 - 4 = 0, the low half.
                    const uint32_t index = (src[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                    // A palette may hold fewer colours than the depth can index; an index past its
                    // end becomes opaque black.
                    px = index < palette.size() ? palette[index] : 0xFF000000u;
                }
            }
            image.At(x, y) = px;
        }
    }
    return image;
}

void PngWrite(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}
// Nothing to flush, as PngWrite has already put the bytes in the vector. It is passed all the
// same, because libpng would otherwise use its own flush, which expects a FILE.
void PngFlush(png_structp) {}

}  // namespace

const char* ImageFormatName(ImageFormat format) { return format == ImageFormat::Png ? "png" : "bmp"; }

ImageFormat DetectImageFormat(const std::vector<uint8_t>& bytes) {
    static const uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), pngSignature, 8) == 0) return ImageFormat::Png;
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return ImageFormat::Bmp;
    // Does not return, so no format value is needed for unknown bytes.
    InvalidPicture("not a PNG or BMP image");
}

ImageSize ClaimedImageSize(const std::vector<uint8_t>& bytes) {
    ImageSize size;
    if (DetectImageFormat(bytes) == ImageFormat::Png) {
        // DecodePng leaves a missing header chunk for libpng to report; here nothing else would
        // look, so it is refused at once.
        if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) InvalidPicture("PNG truncated header");
        size = {Be32(bytes, 16), Be32(bytes, 20)};
    } else {
        if (bytes.size() < 14 + 40) InvalidPicture("BMP truncated header");
        const int32_t rawHeight = int32_t(Le32(bytes, 22));
        // A negative height only marks the row order, so its magnitude is the size reported.
        size = {int32_t(Le32(bytes, 18)), rawHeight < 0 ? -int64_t(rawHeight) : rawHeight};
    }
    CheckImageSize(size.width, size.height);
    return size;
}

PixelImage DecodeImage(const std::vector<uint8_t>& bytes) {
    return DetectImageFormat(bytes) == ImageFormat::Png ? DecodePng(bytes) : DecodeBmp(bytes);
}

namespace {

// Sets both the length of the row buffer and the spacing of pixels within it, and must agree with
// the colour type given to png_set_IHDR.
size_t PngChannels(PngAlpha alpha) { return alpha == PngAlpha::Kept ? 4 : 3; }

// The pixels row by row, RGB or RGBA, through a row of the caller's: a
// libpng failure jumps back past this frame, which then holds nothing to
// destroy.
void WritePngRows(png_structp png, const PixelImage& image, PngAlpha alpha, std::vector<uint8_t>& row) {
    const size_t channels = PngChannels(alpha);
    const bool keepAlpha = alpha == PngAlpha::Kept;
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            const uint32_t p = image.At(x, y);
            uint8_t* channel = &row[channels * x];
            channel[0] = uint8_t(p >> 16);
            channel[1] = uint8_t(p >> 8);
            channel[2] = uint8_t(p);
            if (keepAlpha) channel[3] = uint8_t(p >> 24);
        }
        png_write_row(png, row.data());
    }
}

}  // namespace

std::vector<uint8_t> EncodePng(const PixelImage& image, PngAlpha alpha) {
    // A PNG holds at least one pixel: an empty image is refused here, before
    // libpng, which would otherwise complain on standard error first.
    if (image.width <= 0 || image.height <= 0)
        throw host::HostError(host::ErrorNumber::PathFileAccess,
                              "PNG encoding failed: an image of " + std::to_string(image.width) + " x " +
                                  std::to_string(image.height) + " pixels has no pixels to write");
    std::vector<uint8_t> out;
    // Failures come back through our own handler, silently: the host error
    // is the one report.
    PngFailure failure;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, PngError, PngWarning);
    png_infop info = png_create_info_struct(png);
    // Holds one packed row: 10 pixels take 30 bytes, or 40 with opacity kept. It is built before
    // the setjmp, so a jump back does not pass over its construction.
    std::vector<uint8_t> row(size_t(image.width) * PngChannels(alpha));
    // A failure while writing discards the partial output, as the exception leaves before out is
    // returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw host::HostError(host::ErrorNumber::PathFileAccess, "PNG encoding failed: " + failure.message);
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 alpha == PngAlpha::Kept ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    WritePngRows(png, image, alpha, row);
    // Writes the closing chunk; until then the bytes in out are not a complete PNG.
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> EncodeBmp(const PixelImage& image) {
    const size_t stride = ((size_t(image.width) * 24 + 31) / 32) * 4;
    const size_t dataSize = stride * size_t(image.height);
    // The zero fill supplies everything not written below: the reserved words, compression 0 for
    // plain pixels, the palette counts and the padding at the end of each row.
    std::vector<uint8_t> out(54 + dataSize, 0);
    auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i)); };
    auto put16 = [&](size_t at, uint16_t v) { out[at] = uint8_t(v); out[at + 1] = uint8_t(v >> 8); };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, uint32_t(out.size()));
    // The pixels start right after the 14-byte file header and the 40-byte info header, as 24-bit
    // colour needs no palette.
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(image.width));
    put32(22, uint32_t(image.height));
    put16(26, 1);
    put16(28, 24);
    put32(34, uint32_t(dataSize));
    put32(38, 3780);  // 96 dpi in pixels per metre
    put32(42, 3780);
    for (int32_t y = 0; y < image.height; ++y) {
        // The positive height written above declares bottom-up rows, so y = 0 goes to the last
        // stored row.
        uint8_t* dst = out.data() + 54 + stride * size_t(image.height - 1 - y);
        for (int32_t x = 0; x < image.width; ++x) {
            const uint32_t p = image.At(x, y);
            // Bytes go out as blue, green, red, the order DecodeBmp reads back; the top byte of
            // the pixel is dropped.
            dst[3 * x] = uint8_t(p);
            dst[3 * x + 1] = uint8_t(p >> 8);
            dst[3 * x + 2] = uint8_t(p >> 16);
        }
    }
    return out;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    const std::string bytes = host::ReadFileLimited(path, MaxImageFileBytes, host::ErrorNumber::InvalidPicture);
    // Copied from string to vector, so the contents are held twice until the return.
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A failed open leaves the stream in a failed state, so the write is skipped and the check
    // below reports it.
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw host::HostError(host::ErrorNumber::PathFileAccess, "Path/File access error: " + path);
}

}  // namespace velmora::raster
