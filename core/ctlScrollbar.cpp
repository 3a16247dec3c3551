#include "core/ctlScrollbar.h"

namespace velmora {

namespace {

// The shape of a newly created control, in twips (15 per pixel): 17 x 81
// pixels, the track overlapping each button by one pixel until the first
// layout pass replaces these positions.
constexpr host::ControlDesign ScrollbarDesign{
    255,
    1215,
    {{
        {"Picture1", -1, 0, 0, 255, 255, 1},
        {"Picture2", 3, 0, 0, 255, 255, 1},
        {"Picture3", -1, 0, 1020, 255, 255, 1},
        {"Picture4", -1, 0, 240, 255, 795, 1},
    }},
    {{
        {"tmUp", RepeatIntervalMs},
        {"tmDn", RepeatIntervalMs},
        {"tmUp2", RepeatIntervalMs},
        {"tmDn2", RepeatIntervalMs},
        {"Tracking1", HoverWatchIntervalMs},
        {"Tracking2", HoverWatchIntervalMs},
        {"Tracking3", HoverWatchIntervalMs},
    }},
};

}  // namespace

const host::ControlDesign& ctlScrollbar::Design() { return ScrollbarDesign; }

ctlScrollbar::ctlScrollbar(const host::ControlSite& site)
    : UserControl(site.container),
      Windows(site.windows),
      Picture1(site.Picture1),
      Picture2(site.Picture2),
      Picture3(site.Picture3),
      Picture4(site.Picture4),
      tmUp(site.tmUp),
      tmDn(site.tmDn),
      tmUp2(site.tmUp2),
      tmDn2(site.tmDn2),
      Tracking1(site.Tracking1),
      Tracking2(site.Tracking2),
      Tracking3(site.Tracking3) {}

// The record's picture references are released with it.
ctlScrollbar::~ctlScrollbar() = default;

}  // namespace velmora
