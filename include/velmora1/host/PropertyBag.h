#pragma once
// The host's store for a control's persisted properties.
#include <string>

#include <velmora1/host/Variant.h>

namespace velmora::host {

class PropertyBag {
public:
    virtual ~PropertyBag() = default;
    // The stored value, or the default when the key is absent.
    virtual Variant ReadProperty(const std::string& name, const Variant& defaultValue) = 0;
    // The bag may leave out a value equal to the default.
    virtual void WriteProperty(const std::string& name, const Variant& value,
                               const Variant& defaultValue) = 0;
};

}  // namespace velmora::host
