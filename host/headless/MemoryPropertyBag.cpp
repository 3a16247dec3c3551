#include "host/headless/MemoryPropertyBag.h"

#include "host/headless/FaultInjector.h"

namespace velmora::headless {

host::Variant MemoryPropertyBag::ReadProperty(const std::string& name, const host::Variant& defaultValue) {
    if (faults_) faults_->Check("Bag.ReadProperty", name);
    readLog_.push_back(name);
    if (const host::Variant* v = Find(name)) return *v;
    return defaultValue;
}

void MemoryPropertyBag::WriteProperty(const std::string& name, const host::Variant& value,
                                      const host::Variant& defaultValue) {
    if (faults_) faults_->Check("Bag.WriteProperty", name);
    if (omitDefaults_ && host::VariantEquals(value, defaultValue)) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == name) {
                entries_.erase(it);
                break;
            }
        return;
    }
    Set(name, value);
}

void MemoryPropertyBag::Set(const std::string& name, host::Variant value) {
    for (auto& entry : entries_)
        if (entry.first == name) {
            entry.second = std::move(value);
            return;
        }
    entries_.emplace_back(name, std::move(value));
}

const host::Variant* MemoryPropertyBag::Find(const std::string& name) const {
    for (const auto& entry : entries_)
        if (entry.first == name) return &entry.second;
    return nullptr;
}

}  // namespace velmora::headless
