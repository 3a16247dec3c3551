/*
 * Converts pixels between GTK textures and the bar's 32-bit words. Pictures go both ways through
 * ImageFromTexture and TextureFromImage, which agree that an image without alpha keeps its top
 * byte zero. TextureOfClient makes the enlarged, possibly mirrored picture the widget draws. Both
 * texture makers end in TextureOfWords, which hands the pixel memory over to GTK.
 */
#include "widgets/gtk/TextureConversions.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace velmora::gtk {

namespace {

// A word 0xAARRGGBB lies in memory as B, G, R, A on the little-endian
// machines GTK runs on; on others the bytes are A, R, G, B.
constexpr GdkMemoryFormat WordFormat(bool premultiplied) {
    if constexpr (G_BYTE_ORDER == G_LITTLE_ENDIAN)
        return premultiplied ? GDK_MEMORY_B8G8R8A8_PREMULTIPLIED : GDK_MEMORY_B8G8R8A8;
    else
        return premultiplied ? GDK_MEMORY_A8R8G8B8_PREMULTIPLIED : GDK_MEMORY_A8R8G8B8;
}

// The words move to the heap and the GBytes owns them from there: its free function deletes the
// vector once the last reference goes. The texture holds its own reference, so ours is dropped
// here. The caller owns the returned texture.
GdkTexture* TextureOfWords(std::vector<uint32_t>&& words, int width, int height, bool premultiplied) {
    auto* kept = new std::vector<uint32_t>(std::move(words));
    GBytes* bytes = g_bytes_new_with_free_func(kept->data(), kept->size() * sizeof(uint32_t),
                                               [](gpointer v) { delete static_cast<std::vector<uint32_t>*>(v); },
                                               kept);
    GdkTexture* texture = gdk_memory_texture_new(width, height, WordFormat(premultiplied), bytes,
                                                 static_cast<gsize>(width) * sizeof(uint32_t));
    g_bytes_unref(bytes);
    return texture;
}

// Divides each channel by alpha, rounding to nearest: alpha 0x80 and channel 0x40 give (64 * 255 +
// 64) / 128 = 128. The min catches a channel larger than its alpha.
uint32_t Unpremultiplied(uint32_t argb) {
    const uint32_t a = argb >> 24;
    if (a == 0xFF) return argb;
    if (a == 0) return 0;
    auto channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return a << 24 | channel((argb >> 16) & 0xFF) << 16 | channel((argb >> 8) & 0xFF) << 8 | channel(argb & 0xFF);
}

}  // namespace

Image ImageFromTexture(GdkTexture* texture) {
    Image image;
    if (!texture) return image;
    image.width = gdk_texture_get_width(texture);
    image.height = gdk_texture_get_height(texture);
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    // Downloaded as cairo's ARGB32: premultiplied words 0xAARRGGBB.
    gdk_texture_download(texture, reinterpret_cast<guchar*>(image.pixels.data()),
                         static_cast<gsize>(image.width) * sizeof(uint32_t));
    for (uint32_t& p : image.pixels) {
        p = Unpremultiplied(p);
        if (p >> 24 != 0xFF) image.alpha = true;
    }
    // A wholly opaque picture drops its alpha byte, the form TextureFromImage expects when alpha
    // is false.
    if (!image.alpha)
        for (uint32_t& p : image.pixels) p &= 0xFFFFFFu;
    return image;
}

GdkTexture* TextureFromImage(const Image& image) {
    if (image.Empty() || image.pixels.empty()) return nullptr;
    std::vector<uint32_t> words(image.pixels);
    // The top byte is zero in such an image; without this GTK would draw it fully transparent.
    if (!image.alpha)
        for (uint32_t& p : words) p |= 0xFF000000u;
    return TextureOfWords(std::move(words), image.width, image.height, false);
}

// A 2 x 1 view at scale 2 gives a 4 x 2 texture. Each pixel is made opaque, and for opaque pixels
// straight and premultiplied words are the same, so the premultiplied format fits.
GdkTexture* TextureOfClient(embedded::ImageView view, int scale, bool mirrored) {
    if (view.width <= 0 || view.height <= 0 || !view.pixels) return nullptr;
    const int n = std::max(1, scale);
    const size_t outWidth = static_cast<size_t>(view.width) * n;
    std::vector<uint32_t> words(outWidth * static_cast<size_t>(view.height) * n);
    for (int y = 0; y < view.height; ++y) {
        uint32_t* row = &words[static_cast<size_t>(y) * n * outWidth];
        const uint32_t* source = view.pixels + static_cast<size_t>(y) * view.width;
        for (int x = 0; x < view.width; ++x) {
            const uint32_t p = source[mirrored ? view.width - 1 - x : x] | 0xFF000000u;
            for (int i = 0; i < n; ++i) row[static_cast<size_t>(x) * n + i] = p;
        }
        // Only the first row of a block is computed; the other n - 1 rows are copies of it.
        for (int i = 1; i < n; ++i) std::copy(row, row + outWidth, row + i * outWidth);
    }
    return TextureOfWords(std::move(words), static_cast<int>(outWidth), view.height * n, true);
}

}  // namespace velmora::gtk
