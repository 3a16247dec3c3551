#pragma once
// The container half of a control's place, the same on every host that
// gives the control a client area of its own: the client area's scale and
// outer size, unit conversion, the resize of a size change, change
// notification and event delivery with their counts, the observer and the
// attached control. A site adds what is its own: its windows, surfaces and
// timers, and where the client area's size is kept.
#include <cstdint>
#include <functional>
#include <string>

#include <velmora1/host/Container.h>
#include <velmora1/host/HostedControl.h>
#include <velmora1/hostkit/ControlPlace.h>

namespace velmora::host {

class SiteContainer : public Container, public ControlPlace {
public:
    // ---- place
    void Attach(HostedControl* control) override { control_ = control; }
    void SetObserver(PlaceObserver* observer) override { observer_ = observer; }
    // Sets the client size (pixels) and delivers Resize.
    void ResizeClient(int32_t widthPx, int32_t heightPx) override;
    HostedControl* Control() const { return control_; }

    // ---- container: the scale is the client area's pixels, the outer size
    // its twips.
    Single ScaleWidth() const override { return Single(ClientWidthPx()); }
    Single ScaleHeight() const override { return Single(ClientHeightPx()); }
    Single Width() const override { return Single(ClientWidthPx() * TwipsPerPixel); }
    Single Height() const override { return Single(ClientHeightPx() * TwipsPerPixel); }
    void SetWidth(Single twips) override;
    void SetHeight(Single twips) override;
    Single ScaleX(Single value, int16_t fromUnit, int16_t toUnit) const override;
    Single ScaleY(Single value, int16_t fromUnit, int16_t toUnit) const override;
    // The host application's handler runs first, then the observer's.
    void PropertyChanged(const std::string& name) override;
    void RaiseEvent(ControlEvent event) override;

    // ---- what the host application sees
    std::function<void(ControlEvent)> onEvent;
    std::function<void(const std::string&)> onPropertyChanged;
    int EventCount(ControlEvent event) const;
    // Resizes delivered: a size change from the control or the host.
    int ResizeCount() const { return resizeCount_; }

protected:
    SiteContainer() = default;
    // Refuses a size no host can show (HostError 380), then has the site
    // give its client area that size.
    void SetClientSize(int32_t widthPx, int32_t heightPx);
    void ClearCounts() { scrollEvents_ = changeEvents_ = resizeCount_ = 0; }

    // ---- what the site does
    // Gives the client area a size already checked; the control is told
    // after.
    virtual void ApplyClientSize(int32_t widthPx, int32_t heightPx) = 0;
    // Runs first in SetWidth, SetHeight and PropertyChanged, with that name;
    // a host may refuse the call here by throwing a HostError.
    virtual void Admit(const char* operation) { (void)operation; }
    // A change of the document that was admitted, before anyone hears of it.
    virtual void NoteChanged(const std::string& name) { (void)name; }

private:
    void Resized();

    HostedControl* control_ = nullptr;
    PlaceObserver* observer_ = nullptr;
    int scrollEvents_ = 0, changeEvents_ = 0, resizeCount_ = 0;
};

}  // namespace velmora::host
