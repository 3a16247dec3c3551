#include "widgets/qt/QtConversions.h"

#include <cstring>

namespace velmora::qt {

namespace {

constexpr uint32_t OpaqueAlpha = 0xFF000000u;

}  // namespace

// ARGB32 and RGB32 hold each pixel as one 0xAARRGGBB word (0xFFRRGGBB in
// RGB32), as the bar's Image does.
Image BarImageFrom(const QImage& image) {
    if (image.isNull()) return {};
    // Refused by its size before a pixel is read: converting a picture the
    // bar would refuse held the GUI thread for seconds.
    CheckImageSize(image.width(), image.height());
    const bool alpha = image.hasAlphaChannel();
    const QImage words = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    Image converted{words.width(), words.height(), {}, alpha};
    converted.pixels.resize(static_cast<size_t>(words.width()) * words.height());
    for (int y = 0; y < words.height(); ++y)
        std::memcpy(&converted.pixels[static_cast<size_t>(y) * words.width()], words.constScanLine(y),
                    static_cast<size_t>(words.width()) * 4);
    return converted;
}

QImage QImageFrom(const Image& image) {
    if (image.Empty()) return {};
    QImage converted(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(converted.scanLine(y));
        const uint32_t* from = &image.pixels[static_cast<size_t>(y) * image.width];
        for (int x = 0; x < image.width; ++x) line[x] = image.alpha ? from[x] : from[x] | OpaqueAlpha;
    }
    return converted;
}

uint32_t RgbFrom(const QColor& color) { return color.rgb() & ~OpaqueAlpha; }

QColor ColorFromRgb(uint32_t rgb) { return QColor::fromRgb(rgb | OpaqueAlpha); }

}  // namespace velmora::qt
