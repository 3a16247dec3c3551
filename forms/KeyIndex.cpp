/*
 * Adding a key first regrows the table if more than half the slots would be used, then probes from
 * the hash's home slot to the next free one, wrapping at the end. Regrowing sends the stored
 * hashes through the same placement.
 */
#include "forms/KeyIndex.h"

#include <algorithm>
#include <bit>

namespace velmora::headless {

namespace {

constexpr std::size_t FewestSlots = 8;

// Slots for n keys with at least half of them free: linear probing then
// stays at a probe or two per look-up.
std::size_t SlotsFor(std::size_t n) { return std::bit_ceil(std::max(FewestSlots, 2 * n)); }

}  // namespace

void KeyIndex::Reserve(std::size_t n) {
    if (SlotsFor(n) > slots_.size()) Regrow(SlotsFor(n));
}

void KeyIndex::Clear() {
    std::fill(slots_.begin(), slots_.end(), Slot{0, Empty});
    size_ = 0;
}

void KeyIndex::Add(std::string_view key, std::size_t position) {
    if (size_ >= MaxKeys || position >= MaxKeys) throw std::length_error("KeyIndex: more keys than it can hold");
    if (SlotsFor(size_ + 1) > slots_.size()) Regrow(SlotsFor(size_ + 1));
    Place({Hash(key), uint32_t(position)});
    ++size_;
}

double KeyIndex::ProbesPerKey() const {
    if (size_ == 0) return 0;
    std::size_t probes = 0;
    // The mask handles wrapping: with 16 slots, a key at home in 14 and held in 1 counts ((1 - 14)
    // & 15) + 1 = 4 probes.
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].position != Empty) probes += ((i - Home(slots_[i].hash)) & (slots_.size() - 1)) + 1;
    return double(probes) / double(size_);
}

void KeyIndex::Place(Slot slot) noexcept {
    std::size_t i = Home(slot.hash);
    while (slots_[i].position != Empty) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = slot;
}

void KeyIndex::Regrow(std::size_t slotCount) {
    // The new table is allocated before the exchange, so a failed allocation leaves the old one in
    // place.
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slotCount, Slot{0, Empty}));
    homeShift_ = 32 - std::countr_zero(slotCount);
    for (const Slot& slot : old)
        if (slot.position != Empty) Place(slot);
}

}  // namespace velmora::headless
