#pragma once
// The notifications a host delivers to a control, one at a time on its
// user-interface thread. Surfaces and timers are named by their index in the
// control's design.
#include <cstdint>
#include <string>

#include <velmora1/host/PropertyBag.h>
#include <velmora1/host/Types.h>

namespace velmora::host {

enum class SurfaceIndex : int { Picture1 = 0, Picture2 = 1, Picture3 = 2, Picture4 = 3 };
enum class TimerIndex : int { tmUp = 0, tmDn, tmUp2, tmDn2, Tracking1, Tracking2, Tracking3 };

class HostedControl {
public:
    virtual ~HostedControl() = default;

    virtual void Initialize() = 0;
    virtual void InitProperties() = 0;
    virtual void ReadProperties(PropertyBag& bag) = 0;
    virtual void WriteProperties(PropertyBag& bag) = 0;
    virtual void Resize() = 0;
    virtual void Show() = 0;
    virtual void AmbientChanged(const std::string& propertyName) = 0;

    virtual void MouseDown(SurfaceIndex surface, int16_t button, int16_t shift, Single x, Single y) = 0;
    virtual void MouseMove(SurfaceIndex surface, int16_t buttons, int16_t shift, Single x, Single y) = 0;
    virtual void MouseUp(SurfaceIndex surface, int16_t button, int16_t shift, Single x, Single y) = 0;
    virtual void DblClick(SurfaceIndex surface) = 0;

    virtual void TimerTick(TimerIndex timer) = 0;
};

}  // namespace velmora::host
