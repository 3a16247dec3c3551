#pragma once
// Qt's types for the bar's: pictures as QImage, colours as QColor.
#include <QColor>
#include <QImage>
#include <cstdint>

#include <velmora1/Image.h>

namespace velmora::qt {

// The image's pixels, alpha kept where the image has an alpha channel; an
// empty image for a null one. HostError 481, before any pixel is read, for
// an image larger than a picture may be.
Image BarImageFrom(const QImage& image);
// An ARGB32 image of the bar's pixels; a null image for an empty one.
QImage QImageFrom(const Image& image);

// 0xRRGGBB; the colour's alpha is not kept.
uint32_t RgbFrom(const QColor& color);
QColor ColorFromRgb(uint32_t rgb);

}  // namespace velmora::qt
