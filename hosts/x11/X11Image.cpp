#include "hosts/x11/X11Image.h"

#include <bit>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace velmora::x11 {

namespace {

// One channel of 0x00RRGGBB moved into the place a visual's mask gives it,
// and back; masks wider or narrower than 8 bits are scaled.
unsigned long ToChannel(uint32_t value8, unsigned long mask) {
    if (!mask) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long scaled = bits >= 8 ? (unsigned long)value8 << (bits - 8) : value8 >> (8 - bits);
    return (scaled << shift) & mask;
}

uint32_t FromChannel(unsigned long pixel, unsigned long mask) {
    if (!mask) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long v = (pixel & mask) >> shift;
    if (bits >= 8) return uint32_t(v >> (bits - 8));
    const unsigned long maxValue = (1ul << bits) - 1;
    return uint32_t((v * 255 + maxValue / 2) / maxValue);
}

bool IsNativeRgb32(const XImage* image) {
    const int nativeOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return image->bits_per_pixel == 32 && image->byte_order == nativeOrder && image->red_mask == 0xff0000 &&
           image->green_mask == 0xff00 && image->blue_mask == 0xff;
}

}  // namespace

void PutPixels(XDisplay* display, XWindowId window, const raster::PixelImage& image, const host::RECT& rect) {
    const int32_t width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    const int depth = DefaultDepth(display, screen);
    // Xlib only reads an image it puts; the cast lets it point at ours.
    char* pixels = reinterpret_cast<char*>(const_cast<uint32_t*>(image.pixels.data()));
    XImage* xi = XCreateImage(display, visual, unsigned(depth), ZPixmap, 0, pixels, unsigned(image.width),
                              unsigned(image.height), 32, image.width * 4);
    if (!xi) return;
    // Our buffer is host-order 32-bit words; Xlib converts if the server differs.
    xi->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    xi->bitmap_bit_order = xi->byte_order;
    std::vector<uint32_t> converted;
    if (!IsNativeRgb32(xi)) {
        // Another visual: the rectangle converted into a buffer of its own.
        converted.resize(image.pixels.size());
        xi->data = reinterpret_cast<char*>(converted.data());
        for (int32_t y = rect.top; y < rect.bottom; ++y)
            for (int32_t x = rect.left; x < rect.right; ++x) {
                const uint32_t rgb = image.At(x, y);
                XPutPixel(xi, x, y,
                          ToChannel((rgb >> 16) & 0xff, xi->red_mask) | ToChannel((rgb >> 8) & 0xff, xi->green_mask) |
                              ToChannel(rgb & 0xff, xi->blue_mask));
            }
    }
    GC gc = DefaultGC(display, screen);
    XPutImage(display, window, gc, xi, rect.left, rect.top, rect.left, rect.top, unsigned(width), unsigned(height));
    xi->data = nullptr;  // the pixels are the image's (or the vector's)
    XDestroyImage(xi);
}

raster::PixelImage GrabPixels(XDisplay* display, XWindowId window, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return {};
    XImage* xi = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!xi) return {};
    raster::PixelImage out(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(xi, x, y);
            out.At(x, y) = (FromChannel(p, xi->red_mask) << 16) | (FromChannel(p, xi->green_mask) << 8) |
                           FromChannel(p, xi->blue_mask);
        }
    XDestroyImage(xi);
    return out;
}

}  // namespace velmora::x11
