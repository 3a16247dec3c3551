#pragma once
// The whole state of one scrollbar instance, in declaration order. A new
// instance starts with every field zero, False or empty.
#include <cstdint>

#include <velmora1/host/Picture.h>
#include <velmora1/host/Types.h>

// Xlib defines True and False as macros; the names here are constants of
// their own, so the macros are set aside while this header is read, and
// restored for whoever included Xlib.
#pragma push_macro("True")
#pragma push_macro("False")
#undef True
#undef False

namespace velmora {

using host::Boolean;
using host::False;
using host::OleColor;
using host::PictureRef;
using host::Single;
using host::True;

// Published member names: Verticle, Horizontal. Any value other than 0 draws
// a horizontal bar.
enum OrientType : int32_t { Verticle = 0, Horizontal = 1 };

// Published member names: Raised, Sunken, Bump, Etched, "Flat Raised",
// "Flat Sunken". Any 32-bit value can be stored; values outside 0..5 draw no
// bevel.
enum EdgeType : int32_t { Raised = 0, Sunken = 1, Bump = 2, Etched = 3, FlatRaised = 4, FlatSunken = 5 };

constexpr OleColor COLOR_3DHIGHLIGHT = 0x80000014u;
constexpr OleColor COLOR_BTNSHADOW = 0x80000010u;
constexpr OleColor COLOR_BTNTEXT = 0x80000012u;

struct ControlRecord {
    Single DragOrigin = 0;      // grab point inside the thumb along the bar, thumb pixels
    double ThumbPos = 0;        // thumb's leading edge from the start of the track, pixels
    double SmallChange = 0;     // arrow step, value units
    double LargeChange = 0;     // paging step, value units
    Boolean UpPressed = False;
    Boolean ThumbGrabbed = False;
    Boolean DownPressed = False;
    Boolean PageUpPressed = False;
    Boolean PageDownPressed = False;
    PictureRef UpButtonNormal, UpButtonHover, UpButtonDown;
    PictureRef DownButtonNormal, DownButtonHover, DownButtonDown;
    PictureRef ThumbButtonNormal, ThumbButtonHover, ThumbButtonDown;
    PictureRef BackgroundPicture;
    OleColor TrackColor = 0;
    double Min = 0;
    double Max = 0;
    double Value = 0;
    double PixelsPerUnit = 0;  // pixels of thumb travel per value unit; written only by Redraw
    EdgeType StateOver = Raised;
    EdgeType StateNormal = Raised;
    EdgeType StateDown = Raised;
    Boolean UsePictureUp = False;
    Boolean UsePictureThumb = False;
    Boolean UsePictureDown = False;
    OrientType Orientation = Verticle;
};

}  // namespace velmora

#pragma pop_macro("False")
#pragma pop_macro("True")
