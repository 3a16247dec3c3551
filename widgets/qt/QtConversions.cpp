#include "widgets/qt/QtConversions.h"

#include <QBuffer>
#include <cstring>
#include <vector>

#include "raster/ImageCodec.h"
#include "raster/RasterPicture.h"
#include "raster/SystemColors.h"

namespace velmora::qt {

host::PictureRef PictureFromImage(const QImage& image) {
    if (image.isNull()) return nullptr;
    // Refused by its size before it is encoded: encoding a picture the
    // decoder would refuse held the GUI thread for seconds.
    raster::CheckImageSize(image.width(), image.height());
    // Through PNG, so that the picture is one a form file keeps exactly, as
    // if it had been loaded from a file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return raster::LoadPictureBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

QImage ImageFromPicture(const host::PictureRef& picture) {
    const raster::PixelImage* pixels = picture ? picture->Pixels() : nullptr;
    if (!pixels || pixels->width <= 0 || pixels->height <= 0) return {};
    // 0xAARRGGBB words are QImage's ARGB32 layout.
    QImage image(pixels->width, pixels->height, QImage::Format_ARGB32);
    for (int32_t y = 0; y < pixels->height; ++y)
        std::memcpy(image.scanLine(y), &pixels->pixels[static_cast<size_t>(y) * pixels->width],
                    static_cast<size_t>(pixels->width) * 4);
    return image;
}

host::OleColor OleColorFrom(const QColor& color) {
    const QColor rgb = color.toRgb();
    return host::OleColor(rgb.red()) | host::OleColor(rgb.green()) << 8 | host::OleColor(rgb.blue()) << 16;
}

QColor ColorFromOle(host::OleColor color) { return QColor::fromRgb(raster::ResolveOleColor(color)); }

}  // namespace velmora::qt
