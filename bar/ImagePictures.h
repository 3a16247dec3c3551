#pragma once
// An application's Image as the host's picture object and back.
#include <velmora1/Image.h>
#include <velmora1/host/Picture.h>

namespace velmora::app {

// A picture of the image's pixels, encoded as PNG so that a saved form keeps
// it exactly; null for an empty image. HostError 481 for an image whose
// pixels do not match its size or that is larger than a decoded image file
// may be.
host::PictureRef PictureOfImage(const Image& image);
// The picture's pixels, with alpha only where some pixel is not opaque; an
// empty image for no picture or one without pixels.
Image ImageOfPicture(const host::PictureRef& picture);

}  // namespace velmora::app
