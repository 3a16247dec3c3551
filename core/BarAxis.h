#pragma once
// The two axes of the bar. Along the bar is y in a vertical bar and x in a
// horizontal one; across it is the other. The routines ask this for the
// coordinate or the length they mean instead of branching on the
// orientation each time. Every accessor of a surface or of the client area
// reads only the one coordinate or length it names: the host sees no read
// that the routine does not need.
#include <velmora1/host/Types.h>

namespace velmora {

using host::Single;

// A point or a size in x and y.
template <class T>
struct XYOf {
    T x, y;
};

class BarAxis {
public:
    explicit constexpr BarAxis(bool vertical) : vertical_(vertical) {}

    constexpr bool Vertical() const { return vertical_; }

    // The part of (x, y) along the bar.
    template <class T>
    constexpr T Along(T x, T y) const { return vertical_ ? y : x; }

    // x and y of the point (or size) that is `along` the bar and `across` it.
    template <class T>
    constexpr XYOf<T> XY(T along, T across) const {
        return vertical_ ? XYOf<T>{across, along} : XYOf<T>{along, across};
    }

    // Where a surface starts along the bar, in its parent's pixels, and its
    // outer length along the bar.
    template <class S>
    Single Start(const S& surface) const { return vertical_ ? surface.Top() : surface.Left(); }
    template <class S>
    void SetStart(S& surface, Single start) const {
        if (vertical_) surface.SetTop(start);
        else surface.SetLeft(start);
    }
    template <class S>
    Single Length(const S& surface) const { return vertical_ ? surface.Height() : surface.Width(); }

    // The inner (client) length of a surface or of the control along the
    // bar, and its thickness across it, in pixels.
    template <class Area>
    Single ClientLength(const Area& area) const { return vertical_ ? area.ScaleHeight() : area.ScaleWidth(); }
    template <class Area>
    Single ClientThickness(const Area& area) const { return vertical_ ? area.ScaleWidth() : area.ScaleHeight(); }

private:
    bool vertical_;
};

}  // namespace velmora
