#pragma once
// velmora::Image: a picture as an application hands it to a bar and reads it
// back, in plain pixels, without the host's picture objects.
//
// Pixels run row by row from the top left, one 32-bit word each: 0x00RRGGBB,
// every pixel opaque, or with `alpha` set 0xAARRGGBB, the top byte its
// opacity (0xFF opaque, 0 clear, not premultiplied). An image of no pixels
// (a side of 0, no words) stands for no picture; a bar refuses one whose
// words do not match its size.
#include <cstdint>
#include <vector>

namespace velmora {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width * height of them
    bool alpha = false;

    bool Empty() const { return pixels.empty() && (width == 0 || height == 0); }
};

// HostError 481 for a size no picture may have: a negative side, or beyond
// 16384 pixels a side or 16 Mi pixels (the limits of a picture read from a
// file, so that a form saved with it loads again). A side of 0 is no picture
// and passes.
void CheckImageSize(int64_t width, int64_t height);

}  // namespace velmora
