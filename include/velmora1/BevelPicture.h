#pragma once
// A part drawn as a bevel, as a picture: what a toolkit gives a bar as a
// part's picture to draw that part as a bevel of another size than the
// control's (a thumb as long as the page, for one).
#include <array>
#include <cstdint>

#include <velmora1/Bar.h>
#include <velmora1/Image.h>

namespace velmora {

// 0xRRGGBB by system colour index (0 to 24), as a host draws in them.
using SystemColorScheme = std::array<uint32_t, 25>;

// widthPx x heightPx of the button face with the edge the control draws for
// `edge` around it, in `colors`: the pixels of a bevelled thumb of that size.
// An empty image where a side is not positive.
Image BevelPicture(Edge edge, int widthPx, int heightPx, const SystemColorScheme& colors);

}  // namespace velmora
