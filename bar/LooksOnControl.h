#pragma once
// The bar's looks as the control's properties: which property holds a
// part's picture in a look, its bevel in a look, whether it uses pictures,
// and the track's colour as the control keeps it.
#include <velmora1/Bar.h>

#include "core/ctlScrollbar.h"

namespace velmora::app {

host::PictureRef PictureOn(const ctlScrollbar& control, BarPart part, BarLook look);
void SetPictureOn(ctlScrollbar& control, BarPart part, BarLook look, host::PictureRef picture);

bool UsesPicturesOn(const ctlScrollbar& control, BarPart part);
void SetUsesPicturesOn(ctlScrollbar& control, BarPart part, bool use);

Edge EdgeOn(const ctlScrollbar& control, BarLook look);
void SetEdgeOn(ctlScrollbar& control, BarLook look, Edge edge);

// 0xRRGGBB of the track's colour; a system colour reads as the colour it
// stands for. Setting one beyond 0xFFFFFF is HostError 380.
uint32_t TrackColorOn(const ctlScrollbar& control);
void SetTrackColorOn(ctlScrollbar& control, uint32_t rgb);

}  // namespace velmora::app
