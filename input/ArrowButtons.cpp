// The arrow buttons: a press arms the auto-repeat, each tick steps while the
// pointer stays over the arrow, and the release of the left button steps
// once more. Every step raises Change before the repaint, so a host reading
// Value in its handler sees the value from before the step (except for a
// thumb with no travel, input/Stepping.cpp). Both arrows follow one rule;
// the up arrow steps back, the down arrow forward.
#include "core/ctlScrollbar.h"

namespace velmora {

void ctlScrollbar::ArrowMouseDown(Repeater arrow) {
    // The press itself does not step; the first tick comes one interval later.
    const RepeaterParts parts = PartsOf(arrow);
    parts.pressed = True;
    parts.timer.SetEnabled(true);
    Redraw();
}

void ctlScrollbar::ArrowMouseMove(Repeater arrow, int16_t Button) {
    // No button held while pressed: the release went elsewhere, so stop without a step.
    if (Button == host::MouseButton::None) {
        const RepeaterParts parts = PartsOf(arrow);
        parts.pressed = False;
        parts.timer.SetEnabled(false);
    }
    Redraw();
}

void ctlScrollbar::ArrowMouseUp(Repeater arrow, int16_t Button) {
    // The release step does not look at the pointer: a press, a move off and
    // a release elsewhere still steps once.
    const RepeaterParts parts = PartsOf(arrow);
    if (Button == host::MouseButton::Left) StepAndNotify(parts);
    parts.pressed = False;
    parts.timer.SetEnabled(false);
    Redraw();
}

void ctlScrollbar::Picture1_MouseDown(int16_t, int16_t, Single, Single) { ArrowMouseDown(Repeater::UpArrow); }
void ctlScrollbar::Picture1_DblClick() { Picture1_MouseDown(host::MouseButton::Left, 0, 0, 0); }
void ctlScrollbar::Picture1_MouseMove(int16_t Button, int16_t, Single, Single) {
    ArrowMouseMove(Repeater::UpArrow, Button);
}
void ctlScrollbar::Picture1_MouseUp(int16_t Button, int16_t, Single, Single) {
    ArrowMouseUp(Repeater::UpArrow, Button);
}

void ctlScrollbar::Picture3_MouseDown(int16_t, int16_t, Single, Single) { ArrowMouseDown(Repeater::DownArrow); }
void ctlScrollbar::Picture3_DblClick() { Picture3_MouseDown(host::MouseButton::Left, 0, 0, 0); }
void ctlScrollbar::Picture3_MouseMove(int16_t Button, int16_t, Single, Single) {
    ArrowMouseMove(Repeater::DownArrow, Button);
}
void ctlScrollbar::Picture3_MouseUp(int16_t Button, int16_t, Single, Single) {
    ArrowMouseUp(Repeater::DownArrow, Button);
}

}  // namespace velmora
