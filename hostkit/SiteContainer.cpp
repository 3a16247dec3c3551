/*
 * Carries out size changes, change notices and events for a control's container, leaving the
 * window work to virtual hooks. A size change is checked, applied, then reported to the control,
 * and a throw on the way stops the steps after it.
 */
#include "hostkit/SiteContainer.h"

#include "hostkit/ContainerUnits.h"

namespace velmora::host {

void SiteContainer::SetClientSize(int32_t widthPx, int32_t heightPx) {
    CheckClientSize(widthPx, heightPx);
    ApplyClientSize(widthPx, heightPx);
}

void SiteContainer::Resized() {
    // Counted even when no control is attached.
    ++resizeCount_;
    if (control_) control_->Resize();
}

void SiteContainer::ResizeClient(int32_t widthPx, int32_t heightPx) {
    SetClientSize(widthPx, heightPx);
    Resized();
}

void SiteContainer::SetWidth(Single twips) {
    Admit("SetWidth");
    // The current height goes back in with the new width, so both are checked again as a pair.
    SetClientSize(TwipsToClientPixels(twips), ClientHeightPx());
    Resized();
}

void SiteContainer::SetHeight(Single twips) {
    Admit("SetHeight");
    SetClientSize(ClientWidthPx(), TwipsToClientPixels(twips));
    Resized();
}

// Both directions use the same units: a pixel is as wide as it is high.
Single SiteContainer::ScaleX(Single value, int16_t fromUnit, int16_t toUnit) const {
    return ConvertScale(value, fromUnit, toUnit);
}

Single SiteContainer::ScaleY(Single value, int16_t fromUnit, int16_t toUnit) const {
    return ConvertScale(value, fromUnit, toUnit);
}

void SiteContainer::PropertyChanged(const std::string& name) {
    Admit("PropertyChanged");
    NoteChanged(name);
    if (onPropertyChanged) onPropertyChanged(name);
    if (observer_) observer_->PropertyChanged(name);
}

void SiteContainer::RaiseEvent(ControlEvent event) {
    // The count rises before the handlers run, so a handler reading EventCount finds its own event
    // included.
    if (event == ControlEvent::Scroll) ++scrollEvents_;
    else ++changeEvents_;
    if (onEvent) onEvent(event);
    if (observer_) observer_->EventRaised(event);
}

int SiteContainer::EventCount(ControlEvent event) const {
    return event == ControlEvent::Scroll ? scrollEvents_ : changeEvents_;
}

}  // namespace velmora::host
