// Host notifications to the handler of the surface or timer they belong to.
// The track and the thumb have no double-click handler.
#include "core/ctlScrollbar.h"

namespace velmora {

using host::SurfaceIndex;
using host::TimerIndex;

// Every button is passed on and the handlers do the filtering: an arrow arms its auto-repeat on
// whichever button comes, while thumb and track act on the left one alone.
void ctlScrollbar::MouseDown(SurfaceIndex surface, int16_t button, int16_t shift, Single x, Single y) {
    switch (surface) {
        case SurfaceIndex::Picture1: Picture1_MouseDown(button, shift, x, y); break;
        case SurfaceIndex::Picture2: Picture2_MouseDown(button, shift, x, y); break;
        case SurfaceIndex::Picture3: Picture3_MouseDown(button, shift, x, y); break;
        case SurfaceIndex::Picture4: Picture4_MouseDown(button, shift, x, y); break;
    }
}

// Here the argument is what is held during the move. An arrow reads None as a lost release and
// disarms; the thumb drags only when the value equals Left exactly.
void ctlScrollbar::MouseMove(SurfaceIndex surface, int16_t buttons, int16_t shift, Single x, Single y) {
    switch (surface) {
        case SurfaceIndex::Picture1: Picture1_MouseMove(buttons, shift, x, y); break;
        case SurfaceIndex::Picture2: Picture2_MouseMove(buttons, shift, x, y); break;
        case SurfaceIndex::Picture3: Picture3_MouseMove(buttons, shift, x, y); break;
        case SurfaceIndex::Picture4: Picture4_MouseMove(buttons, shift, x, y); break;
    }
}

// The button is the one let go: only Left adds a step, yet any button disarms an arrow, drops the
// thumb or ends paging.
void ctlScrollbar::MouseUp(SurfaceIndex surface, int16_t button, int16_t shift, Single x, Single y) {
    switch (surface) {
        case SurfaceIndex::Picture1: Picture1_MouseUp(button, shift, x, y); break;
        case SurfaceIndex::Picture2: Picture2_MouseUp(button, shift, x, y); break;
        case SurfaceIndex::Picture3: Picture3_MouseUp(button, shift, x, y); break;
        case SurfaceIndex::Picture4: Picture4_MouseUp(button, shift, x, y); break;
    }
}

// The arrow handlers replay a left press, so a double-click arms the auto-repeat as a press does.
void ctlScrollbar::DblClick(SurfaceIndex surface) {
    if (surface == SurfaceIndex::Picture1) Picture1_DblClick();
    else if (surface == SurfaceIndex::Picture3) Picture3_DblClick();
}

// A repeat tick that arrives after the release finds its flag cleared, so it stops its timer
// without stepping.
void ctlScrollbar::TimerTick(TimerIndex timer) {
    switch (timer) {
        case TimerIndex::tmUp: tmUp_Timer(); break;
        case TimerIndex::tmDn: tmDn_Timer(); break;
        case TimerIndex::tmUp2: tmUp2_Timer(); break;
        case TimerIndex::tmDn2: tmDn2_Timer(); break;
        // The hover watches pair by number with Picture1 to Picture3; Picture4 has none.
        case TimerIndex::Tracking1: Tracking1_Timer(); break;
        case TimerIndex::Tracking2: Tracking2_Timer(); break;
        case TimerIndex::Tracking3: Tracking3_Timer(); break;
    }
}

}  // namespace velmora
