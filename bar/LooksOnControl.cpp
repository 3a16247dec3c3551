/*
 * Reads and sets the control's pictures, picture switches, edges and track colour for callers that
 * name a part and a look by enum value. Constant tables hold a getter and a setter for each
 * property; an accessor picks its entry by index and calls through it on the control it was given.
 * Nothing is stored here, so a read reflects the control as it is now. The track colour needs no
 * table, only a change of byte order.
 */
#include "bar/LooksOnControl.h"

#include <array>
#include <cstddef>
#include <string>

#include <velmora1/host/HostError.h>
#include "raster/SystemColors.h"

namespace velmora::app {

namespace {

// A property of the control as its getter and setter.
template <class T>
struct Property {
    // Getter and setter share one overloaded name on the control; these two member types decide
    // which overload each address in the tables means.
    T (ctlScrollbar::*get)() const;
    void (ctlScrollbar::*set)(T);
};

using PictureProperty = Property<PictureRef>;

// By part, then by look, in the order of BarPart and BarLook.
constexpr std::array<std::array<PictureProperty, 3>, 3> PictureProperties{{
    {{{&ctlScrollbar::UpButtonNormal, &ctlScrollbar::UpButtonNormal},
      {&ctlScrollbar::UpButtonHover, &ctlScrollbar::UpButtonHover},
      {&ctlScrollbar::UpButtonDown, &ctlScrollbar::UpButtonDown}}},
    {{{&ctlScrollbar::ThumbButtonNormal, &ctlScrollbar::ThumbButtonNormal},
      {&ctlScrollbar::ThumbButtonHover, &ctlScrollbar::ThumbButtonHover},
      {&ctlScrollbar::ThumbButtonDown, &ctlScrollbar::ThumbButtonDown}}},
    {{{&ctlScrollbar::DownButtonNormal, &ctlScrollbar::DownButtonNormal},
      {&ctlScrollbar::DownButtonHover, &ctlScrollbar::DownButtonHover},
      {&ctlScrollbar::DownButtonDown, &ctlScrollbar::DownButtonDown}}},
}};

// The rows follow BarPart as above, with the thumb in the middle; a row out of place would still
// compile and switch the wrong part.
constexpr std::array<Property<Boolean>, 3> UsePictureProperties{{
    {&ctlScrollbar::UsePictureUp, &ctlScrollbar::UsePictureUp},
    {&ctlScrollbar::UsePictureThumb, &ctlScrollbar::UsePictureThumb},
    {&ctlScrollbar::UsePictureDown, &ctlScrollbar::UsePictureDown},
}};

// Indexed by look alone, as an edge is asked for without naming a part.
constexpr std::array<Property<EdgeType>, 3> EdgeProperties{{
    {&ctlScrollbar::StateNormal, &ctlScrollbar::StateNormal},
    {&ctlScrollbar::StateOver, &ctlScrollbar::StateOver},
    {&ctlScrollbar::StateDown, &ctlScrollbar::StateDown},
}};

const PictureProperty& PictureOf(BarPart part, BarLook look) {
    // Both values must be declared enumerators, because this indexing does no range check. Row 1,
    // column 1 is ThumbButtonHover.
    return PictureProperties[size_t(part)][size_t(look)];
}

}  // namespace

host::PictureRef PictureOn(const ctlScrollbar& control, BarPart part, BarLook look) {
    return (control.*PictureOf(part, look).get)();
}
void SetPictureOn(ctlScrollbar& control, BarPart part, BarLook look, host::PictureRef picture) {
    (control.*PictureOf(part, look).set)(std::move(picture));
}

bool UsesPicturesOn(const ctlScrollbar& control, BarPart part) {
    // Compared with False, so that any other stored number counts as on.
    return (control.*UsePictureProperties[size_t(part)].get)() != False;
}
void SetUsesPicturesOn(ctlScrollbar& control, BarPart part, bool use) {
    (control.*UsePictureProperties[size_t(part)].set)(host::ToBoolean(use));
}

// The control keeps any number it is given (a form may hold one outside the
// six, drawn without a bevel), and so does the bar.
Edge EdgeOn(const ctlScrollbar& control, BarLook look) {
    return Edge((control.*EdgeProperties[size_t(look)].get)());
}
void SetEdgeOn(ctlScrollbar& control, BarLook look, Edge edge) {
    (control.*EdgeProperties[size_t(look)].set)(EdgeType(edge));
}

uint32_t TrackColorOn(const ctlScrollbar& control) { return raster::ResolveOleColor(control.TrackColor()); }

void SetTrackColorOn(ctlScrollbar& control, uint32_t rgb) {
    // Checked before the conversion, which would silently drop a set top byte: 0xFF336699 would
    // otherwise pass as 0x336699.
    if (rgb > 0xFFFFFFu)
        throw host::HostError(host::ErrorNumber::InvalidPropertyValue,
                              "Invalid property value: track colour " + std::to_string(rgb) + " is not 0xRRGGBB");
    // An OLE colour holds red in its low byte.
    const OleColor ole = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    // For 0x336699 the control receives 0x996633: red and blue change places and green stays.
    control.TrackColor(ole);
}

}  // namespace velmora::app
