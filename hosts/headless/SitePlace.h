#pragma once
// A place that owns one headless site and hands every call to it. Hosts
// built on the headless window tree derive from it to keep a note of their
// places (the headless and embedded hosts) or to give the control other
// window-system calls (a test's).
#include <cstdint>

#include <velmora1/hostkit/ControlPlace.h>
#include "hosts/headless/HeadlessSite.h"

namespace velmora::headless {

class SitePlace : public host::ControlPlace {
public:
    SitePlace(Desktop& desktop, const host::ControlDesign& design, int32_t widthPx, int32_t heightPx)
        : site_(desktop, design, widthPx, heightPx) {}

    host::ControlSite Site() override { return site_.Site(); }
    void Attach(host::HostedControl* control) override { site_.Attach(control); }
    void SetObserver(host::PlaceObserver* observer) override { site_.SetObserver(observer); }
    void SetWheelListener(host::WheelListener* listener) override { site_.SetWheelListener(listener); }
    int32_t ClientWidthPx() const override { return site_.ClientWidthPx(); }
    int32_t ClientHeightPx() const override { return site_.ClientHeightPx(); }
    void ResizeClient(int32_t widthPx, int32_t heightPx) override { site_.ResizeClient(widthPx, heightPx); }

    HeadlessSite& OwnSite() { return site_; }

protected:
    HeadlessSite site_;
};

}  // namespace velmora::headless
