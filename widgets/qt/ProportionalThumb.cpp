/*
 * Works out a thumb length from the slider's range and page, and paints bevels of a given size,
 * one per edge.
 */
#include "widgets/qt/ProportionalThumb.h"

#include <algorithm>
#include <cmath>

#include <velmora1/BevelPicture.h>

namespace velmora::qt {

int ProportionalThumbLengthPx(int trackPx, double span, double page) {
    // On a short track the max keeps this bound from falling below BevelPartLengthPx, as
    // std::clamp below requires.
    const int longest = std::max(BevelPartLengthPx, trackPx - FreeTrackLengthPx);
    const double document = std::max(0.0, span) + std::max(0.0, page);
    // Nothing to scroll: the whole document is in view.
    if (document <= 0 || span <= 0) return longest;
    // A 200 px track with span 300 and page 100 gives 0.25, so 50 px before clamping.
    const double share = std::max(0.0, page) / document;
    return std::clamp(static_cast<int>(std::lround(share * trackPx)), BevelPartLengthPx, longest);
}

std::array<Image, 3> ThumbBevelPictures(const ThumbBevel& bevel) {
    const int w = bevel.horizontal ? bevel.lengthPx : bevel.thicknessPx;
    const int h = bevel.horizontal ? bevel.thicknessPx : bevel.lengthPx;
    std::array<Image, 3> pictures;
    for (size_t i = 0; i < pictures.size(); ++i) pictures[i] = BevelPicture(bevel.edges[i], w, h, bevel.colors);
    return pictures;
}

}  // namespace velmora::qt
