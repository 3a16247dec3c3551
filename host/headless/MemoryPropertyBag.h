#pragma once
// A property bag held in memory, in write order. It may leave out values
// equal to their default, as a form file does.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/PropertyBag.h"

namespace velmora::headless {

class FaultInjector;

class MemoryPropertyBag final : public host::PropertyBag {
public:
    explicit MemoryPropertyBag(bool omitDefaults = true, FaultInjector* faults = nullptr)
        : omitDefaults_(omitDefaults), faults_(faults) {}

    host::Variant ReadProperty(const std::string& name, const host::Variant& defaultValue) override;
    void WriteProperty(const std::string& name, const host::Variant& value,
                       const host::Variant& defaultValue) override;

    // Direct access for hosts and tools that persist the bag.
    void Set(const std::string& name, host::Variant value);
    const host::Variant* Find(const std::string& name) const;
    const std::vector<std::pair<std::string, host::Variant>>& Entries() const { return entries_; }
    // Room for n entries in all, so that a bag read from a large form is
    // filled without regrowing its list and index along the way.
    void Reserve(std::size_t n) {
        entries_.reserve(n);
        index_.reserve(n);
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    // Names in the order of ReadProperty calls, for tests of read order.
    const std::vector<std::string>& ReadLog() const { return readLog_; }

private:
    bool omitDefaults_;
    FaultInjector* faults_;
    std::vector<std::pair<std::string, host::Variant>> entries_;
    // Where each name is in entries_: a bag read from a form may hold any
    // number of keys, and each look-up must not walk them all.
    std::unordered_map<std::string, std::size_t> index_;
    std::vector<std::string> readLog_;
};

}  // namespace velmora::headless
