#pragma once
// Moving raster images to and from X windows, in the default visual.
#include <velmora1/host/WindowSystem.h>
#include "raster/PixelImage.h"
#include <velmora1/x11/X11Types.h>

namespace velmora::x11 {

// Draws a rectangle of 0x00RRGGBB pixels at the same place of the window.
// On a server whose default visual is 32-bit RGB in our byte order (nearly
// every one) the pixels go straight from the image into the request.
void PutPixels(XDisplay* display, XWindowId window, const raster::PixelImage& image, const host::RECT& rect);

// The window's pixels as the server shows them, children included, as
// 0x00RRGGBB. The window must be mapped and wholly on the screen; an empty
// image otherwise.
raster::PixelImage GrabPixels(XDisplay* display, XWindowId window, int32_t width, int32_t height);

}  // namespace velmora::x11
