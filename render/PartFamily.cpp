// The three interactive parts form one family: each has a surface, a mode
// property, three pictures, its own pressed flag and a hover-watch timer.
// The look of a part is chosen from the pointer and the pressed flags.
#include "core/ctlScrollbar.h"
#include "core/RepaintStep.h"

namespace velmora {

host::Surface& ctlScrollbar::SurfaceOf(Part part) const {
    switch (part) {
        case Part::UpArrow: return Picture1;
        case Part::Thumb: return Picture2;
        case Part::DownArrow: break;
    }
    return Picture3;
}

host::Timer& ctlScrollbar::WatchTimerOf(Part part) const {
    switch (part) {
        case Part::UpArrow: return Tracking1;
        case Part::Thumb: return Tracking2;
        case Part::DownArrow: break;
    }
    return Tracking3;
}

Boolean ctlScrollbar::UsesPicture(Part part) const {
    switch (part) {
        case Part::UpArrow: return rec.UsePictureUp;
        case Part::Thumb: return rec.UsePictureThumb;
        case Part::DownArrow: break;
    }
    return rec.UsePictureDown;
}

Boolean ctlScrollbar::OwnFlag(Part part) const {
    switch (part) {
        case Part::UpArrow: return rec.UpPressed;
        case Part::Thumb: return rec.ThumbGrabbed;
        case Part::DownArrow: break;
    }
    return rec.DownPressed;
}

bool ctlScrollbar::OtherFlagsReleased(Part part) const {
    // While anything else is held, or the track is pressed, no part hovers.
    const bool up = part == Part::UpArrow || rec.UpPressed == False;
    const bool thumb = part == Part::Thumb || rec.ThumbGrabbed == False;
    const bool down = part == Part::DownArrow || rec.DownPressed == False;
    return up && thumb && down && rec.PageUpPressed == False && rec.PageDownPressed == False;
}

const PictureRef& ctlScrollbar::PictureFor(Part part, Look look) const {
    switch (part) {
        case Part::UpArrow:
            return look == Look::Pressed ? rec.UpButtonDown : look == Look::Hover ? rec.UpButtonHover : rec.UpButtonNormal;
        case Part::Thumb:
            return look == Look::Pressed ? rec.ThumbButtonDown
                   : look == Look::Hover ? rec.ThumbButtonHover
                                         : rec.ThumbButtonNormal;
        case Part::DownArrow: break;
    }
    return look == Look::Pressed ? rec.DownButtonDown : look == Look::Hover ? rec.DownButtonHover : rec.DownButtonNormal;
}

// The pointer is probed afresh for each test. A probe that fails makes its
// test hold.
bool ctlScrollbar::PressedTestHolds(Part part) {
    return TestHolds([&] { return IsCursorOver(SurfaceOf(part).hWnd()) == True && OwnFlag(part) == True; });
}

bool ctlScrollbar::HoverTestHolds(Part part) {
    // The part's own flag plays no part here.
    return TestHolds([&] { return IsCursorOver(SurfaceOf(part).hWnd()) == True && OtherFlagsReleased(part); });
}

Look ctlScrollbar::SelectLook(Part part) {
    if (PressedTestHolds(part)) return Look::Pressed;
    if (HoverTestHolds(part)) return Look::Hover;
    return Look::Normal;
}

}  // namespace velmora
