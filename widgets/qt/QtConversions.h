#pragma once
// Qt's types for the control's: pictures as QImage, colours as QColor.
#include <QColor>
#include <QImage>

#include <velmora1/host/Picture.h>
#include <velmora1/host/Types.h>

namespace velmora::qt {

// A picture of the image's pixels, alpha kept, saved in a form as PNG; null
// for a null image. HostError 481, before any pixel is read, for an image
// larger than a picture may be.
host::PictureRef PictureFromImage(const QImage& image);
// The picture's pixels; a null image for no picture or one without pixels.
QImage ImageFromPicture(const host::PictureRef& picture);

// An OLE colour holds red in its low byte; a system colour reads as the
// colour it stands for.
host::OleColor OleColorFrom(const QColor& color);
QColor ColorFromOle(host::OleColor color);

}  // namespace velmora::qt
