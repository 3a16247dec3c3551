#pragma once
// A bevelled thumb whose length shows how much of the document is in view,
// given to the bar as its thumb's pictures. A thumb drawn with pictures takes
// their size, and the bar keeps its value when the thumb's length changes, so
// the control's own rules are untouched: the travel is simply shorter.
#include <array>

#include <velmora1/Bar.h>
#include <velmora1/Image.h>
#include <velmora1/BevelPicture.h>

namespace velmora::qt {

// The thumb's length along a track of trackPx when pagePx of a document
// spanPx + pagePx long is in view (both in the slider's units): never shorter
// than a bevelled part, and never so long that less than FreeTrackLengthPx
// of the track is left free (the control would lengthen itself on its next
// resize). A document wholly in view gets the longest thumb.
int ProportionalThumbLengthPx(int trackPx, double span, double page);

// Everything a bevelled thumb's pixels depend on.
struct ThumbBevel {
    int lengthPx = 0;
    int thicknessPx = 0;
    bool horizontal = false;
    std::array<Edge, 3> edges{};  // by BarLook: normal, hover, pressed
    SystemColorScheme colors{};
    bool operator==(const ThumbBevel&) const = default;
};

constexpr std::array<BarLook, 3> ThumbLooks = {BarLook::Normal, BarLook::Hover, BarLook::Pressed};

// The thumb as the control paints a bevelled part, one picture per look (in
// ThumbLooks' order): the button face, and the look's edge around it.
std::array<Image, 3> ThumbBevelPictures(const ThumbBevel& bevel);

}  // namespace velmora::qt
