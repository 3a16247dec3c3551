#pragma once
// Between GTK's pictures (GdkTexture) and the bar's (velmora::Image), and
// the bar's client pixels as the texture the widget draws.
#include <gtk/gtk.h>

#include <velmora1/Image.h>
#include <velmora1/embedded/EmbeddedHost.h>

namespace velmora::gtk {

// Straight (not premultiplied) pixels; `alpha` is set where any pixel is
// not opaque. A null texture is the empty image.
Image ImageFromTexture(GdkTexture* texture);
// A new texture, or null for the empty image.
GdkTexture* TextureFromImage(const Image& image);

// The client pixels with each pixel an n x n block, mirrored left to right
// where asked (a horizontal bar right to left).
GdkTexture* TextureOfClient(embedded::ImageView view, int scale, bool mirrored);

}  // namespace velmora::gtk
