#pragma once
// A property bag held in memory, in write order. It may leave out values
// equal to their default, as a form file does.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <velmora1/host/PropertyBag.h>
#include "forms/KeyIndex.h"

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
    using Entry = std::pair<std::string, host::Variant>;
    const std::vector<Entry>& Entries() const { return entries_; }
    // Replaces the whole bag with `entries`, whose names must differ
    // (std::invalid_argument naming the first repeated one; the bag is then
    // left as it was). Indexed in one pass, which for a bag read from a large
    // form is much quicker than setting the entries one by one.
    void Assign(std::vector<Entry> entries);
    void Clear() {
        entries_.clear();
        index_.Clear();
    }

    // Names in the order of ReadProperty calls, for tests of read order.
    const std::vector<std::string>& ReadLog() const { return readLog_; }

private:
    std::size_t Position(const std::string& name) const;
    // The index of the names of `entries`; throws std::invalid_argument for
    // a name given twice.
    static void IndexNames(const std::vector<Entry>& entries, KeyIndex& index);

    bool omitDefaults_;
    FaultInjector* faults_;
    std::vector<Entry> entries_;
    // Where each name is in entries_: a bag read from a form may hold any
    // number of keys, and each look-up must not walk them all.
    KeyIndex index_;
    std::vector<std::string> readLog_;
};

}  // namespace velmora::headless
