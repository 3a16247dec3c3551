// Auto-repeat, shared by the arrows and the paging of the track: while its
// flag is set, each tick of a repeater's timer steps once if the pointer is
// over its surface, and repaints either way; a tick that finds the flag
// cleared stops the timer and does nothing else.
#include "core/ctlScrollbar.h"

namespace velmora {

ctlScrollbar::RepeaterParts ctlScrollbar::PartsOf(Repeater repeater) {
    switch (repeater) {
        case Repeater::UpArrow: return {rec.UpPressed, tmUp, Picture1, false, rec.SmallChange};
        case Repeater::DownArrow: return {rec.DownPressed, tmDn, Picture3, true, rec.SmallChange};
        case Repeater::PageUp: return {rec.PageUpPressed, tmUp2, Picture4, false, rec.LargeChange};
        case Repeater::PageDown: break;
    }
    return {rec.PageDownPressed, tmDn2, Picture4, true, rec.LargeChange};
}

void ctlScrollbar::StepAndNotify(const RepeaterParts& parts) {
    StepBy(parts.forward, parts.change);
    UserControl.RaiseEvent(host::ControlEvent::Change);
}

void ctlScrollbar::RepeatTick(Repeater repeater) {
    const RepeaterParts parts = PartsOf(repeater);
    if (parts.pressed == False) {
        parts.timer.SetEnabled(false);
        return;
    }
    if (IsCursorOver(parts.surface.hWnd()) == True) StepAndNotify(parts);
    Redraw();
}

void ctlScrollbar::tmUp_Timer() { RepeatTick(Repeater::UpArrow); }
void ctlScrollbar::tmDn_Timer() { RepeatTick(Repeater::DownArrow); }
void ctlScrollbar::tmUp2_Timer() { RepeatTick(Repeater::PageUp); }
void ctlScrollbar::tmDn2_Timer() { RepeatTick(Repeater::PageDown); }

}  // namespace velmora
