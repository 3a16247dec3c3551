/*
 * Keeps named values in a list in write order, with a hash index from each name to its place in
 * the list. Both must change together, or a look-up lands on the wrong entry. When a fault
 * injector is set, reads and writes by property consult it before they log or store anything.
 */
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
        const auto at = index_.find(name);
        if (at == index_.end()) return;
        const std::size_t removed = at->second;
        entries_.erase(entries_.begin() + std::ptrdiff_t(removed));
        index_.erase(at);
        // Entries behind the erased one moved up a place: with a, b, c and b erased, c goes from 2
        // to 1.
        for (auto& [key, position] : index_)
            if (position > removed) --position;
        return;
    }
    Set(name, value);
}

void MemoryPropertyBag::Set(const std::string& name, host::Variant value) {
    const auto [at, added] = index_.try_emplace(name, entries_.size());
    if (!added) {
        entries_[at->second].second = std::move(value);
        return;
    }
    entries_.emplace_back(name, std::move(value));
}

const host::Variant* MemoryPropertyBag::Find(const std::string& name) const {
    const auto at = index_.find(name);
    return at == index_.end() ? nullptr : &entries_[at->second].second;
}

}  // namespace velmora::headless
