/*
 * Keeps named values in a vector in write order, with an index from name to position beside it.
 * Reads, writes and look-ups find their entry through Position, so the two must change together:
 * entry i has to be the one the index gives for its name.
 */
#include "forms/MemoryPropertyBag.h"

#include <stdexcept>

#include "hostkit/FaultInjector.h"

namespace velmora::headless {

host::Variant MemoryPropertyBag::ReadProperty(const std::string& name, const host::Variant& defaultValue) {
    if (faults_) faults_->Check("Bag.ReadProperty", name);
    // Logged before the look-up, so a name that falls back to its default is in the log too.
    readLog_.push_back(name);
    if (const host::Variant* v = Find(name)) return *v;
    return defaultValue;
}

void MemoryPropertyBag::WriteProperty(const std::string& name, const host::Variant& value,
                                      const host::Variant& defaultValue) {
    if (faults_) faults_->Check("Bag.WriteProperty", name);
    if (omitDefaults_ && host::VariantEquals(value, defaultValue)) {
        // A default value also removes an earlier entry; otherwise a later read would return the
        // old value. With A, B, C held, writing B's default leaves C at position 1, not 2.
        const std::size_t removed = Position(name);
        if (removed == KeyIndex::NotFound) return;
        entries_.erase(entries_.begin() + std::ptrdiff_t(removed));
        // The entries after it have moved up by one. A control's bag holds a
        // few dozen, so the index is made again (in the room it has) rather
        // than patched.
        IndexNames(entries_, index_);
        return;
    }
    Set(name, value);
}

void MemoryPropertyBag::Set(const std::string& name, host::Variant value) {
    if (const std::size_t at = Position(name); at != KeyIndex::NotFound) {
        // Overwriting keeps the entry's first place in the write order.
        entries_[at].second = std::move(value);
        return;
    }
    entries_.emplace_back(name, std::move(value));
    try {
        index_.Add(name, entries_.size() - 1);
    } catch (...) {
        // Without this, a failed Add would leave an entry that Find cannot see.
        entries_.pop_back();
        throw;
    }
}

void MemoryPropertyBag::Assign(std::vector<Entry> entries) {
    KeyIndex index;
    IndexNames(entries, index);
    entries_ = std::move(entries);
    index_ = std::move(index);
}

void MemoryPropertyBag::IndexNames(const std::vector<Entry>& entries, KeyIndex& index) {
    const auto nameAt = [&entries](std::size_t i) -> const std::string& { return entries[i].first; };
    if (const std::size_t repeat = index.IndexAll(entries.size(), nameAt); repeat != KeyIndex::NotFound)
        throw std::invalid_argument("the property \"" + entries[repeat].first + "\" is given twice");
}

const host::Variant* MemoryPropertyBag::Find(const std::string& name) const {
    const std::size_t at = Position(name);
    // The pointer is into entries_, so adding, removing or replacing entries can invalidate it.
    return at == KeyIndex::NotFound ? nullptr : &entries_[at].second;
}

std::size_t MemoryPropertyBag::Position(const std::string& name) const {
    return index_.Find(name, [this](std::size_t i) -> const std::string& { return entries_[i].first; });
}

}  // namespace velmora::headless
