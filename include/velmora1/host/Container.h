#pragma once
// The user-control container: the control's own client area, its outer size,
// unit conversion, change notification and event delivery.
#include <cstdint>
#include <string>

#include <velmora1/host/Types.h>

namespace velmora::host {

// Events a control raises through its container, with their dispatch ids.
enum class ControlEvent : int32_t { Scroll = 1, Change = 2 };

class Container {
public:
    virtual ~Container() = default;
    virtual Single ScaleWidth() const = 0;   // client width, pixels
    virtual Single ScaleHeight() const = 0;  // client height, pixels
    virtual Single Width() const = 0;        // outer width, twips
    virtual Single Height() const = 0;       // outer height, twips
    // Writing the outer size makes the container deliver Resize, nested
    // inside the call.
    virtual void SetWidth(Single twips) = 0;
    virtual void SetHeight(Single twips) = 0;
    virtual Single ScaleX(Single value, int16_t fromUnit, int16_t toUnit) const = 0;
    virtual Single ScaleY(Single value, int16_t fromUnit, int16_t toUnit) const = 0;
    // Marks the hosting document changed; may be rejected with a HostError.
    virtual void PropertyChanged(const std::string& name) = 0;
    // Runs the host's handler to completion before returning.
    virtual void RaiseEvent(ControlEvent event) = 0;
};

}  // namespace velmora::host
