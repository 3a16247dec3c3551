// The hover watch: while a part shows its hover look its 1 ms timer polls
// the probe, and the first tick that finds the pointer gone repaints the
// control (which paints the part normal) and stops the watch. A resting
// pointer costs one probe per tick and no repaint.
#include "core/ctlScrollbar.h"

namespace velmora {

void ctlScrollbar::WatchHover(host::Surface& surface, host::Timer& timer) {
    if (IsCursorOver(surface.hWnd()) == True) return;
    Redraw();
    timer.SetEnabled(false);
}

void ctlScrollbar::Tracking1_Timer() { WatchHover(Picture1, Tracking1); }
void ctlScrollbar::Tracking2_Timer() { WatchHover(Picture2, Tracking2); }
void ctlScrollbar::Tracking3_Timer() { WatchHover(Picture3, Tracking3); }

}  // namespace velmora
