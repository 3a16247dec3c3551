#pragma once
// Where each key of a list is: an open-addressing table of key hashes and
// positions in one block. The keys stay in the caller's list, which hands
// them out by position. Among a million keys a look-up touches one cache
// line of the table, and the key itself only when the hashes agree; the
// table is filled without an allocation per key and freed in one piece.
// The hash is keyed per process, so that a file cannot hold keys chosen to
// share a slot: with a fixed hash, a few megabytes of such keys would make
// each one probe past all the earlier ones, hours of work.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/SipHash.h"

namespace velmora::headless {

class KeyIndex {
public:
    static constexpr std::size_t NotFound = ~std::size_t{0};

    KeyIndex() = default;
    KeyIndex(const KeyIndex&) = default;
    KeyIndex& operator=(const KeyIndex&) = default;
    KeyIndex(KeyIndex&& other) noexcept { *this = std::move(other); }
    KeyIndex& operator=(KeyIndex&& other) noexcept {
        slots_ = std::exchange(other.slots_, {});
        size_ = std::exchange(other.size_, 0);
        homeShift_ = std::exchange(other.homeShift_, 32);
        return *this;
    }

    // Room for n keys in all without regrowing.
    void Reserve(std::size_t n);
    // No keys; the room stays.
    void Clear();

    // The position of `key`, or NotFound. keyAt(position) gives the key held at
    // a position of the caller's list.
    template <class KeyAt>
    std::size_t Find(std::string_view key, const KeyAt& keyAt) const {
        if (slots_.empty()) return NotFound;
        const uint32_t hash = Hash(key);
        for (std::size_t i = Home(hash);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& slot = slots_[i];
            if (slot.position == Empty) return NotFound;
            if (slot.hash == hash && keyAt(std::size_t{slot.position}) == key) return slot.position;
        }
    }

    // Records `key`, which is not in the index yet, at `position`. Leaves the
    // index as it was if it throws (out of memory).
    void Add(std::string_view key, std::size_t position);

    // Makes this the index of the first `count` keys of the caller's list,
    // in one pass. Returns the position of the first key that repeats an
    // earlier one (the index then holds the keys before it), or NotFound.
    // Adding a million keys one by one between other work, each look-up
    // waits for its own cache miss; here the slots are fetched ahead, so
    // that the misses overlap.
    template <class KeyAt>
    std::size_t IndexAll(std::size_t count, const KeyAt& keyAt);

    // The slots a look-up of a held key visits, on average over the keys:
    // 1 when each is in its first slot, about 1.5 for keys spread at random.
    // Adding a key visits as many. 0 when the index is empty.
    double ProbesPerKey() const;

private:
    struct Slot {
        uint32_t hash;
        uint32_t position;  // Empty in a free slot
    };
    static constexpr uint32_t Empty = UINT32_MAX;
    // The hash bits that choose a slot are 32, so a table has at most 2^32
    // slots, half of them for keys.
    static constexpr std::size_t MaxKeys = std::size_t{1} << 31;

    static uint32_t Hash(std::string_view key) {
        const uint64_t h = KeyedHash(key);
        return uint32_t(h >> 32) ^ uint32_t(h);
    }
    // A key's first slot is given by the top bits of its hash, so that the
    // table regrows from the stored hashes without reading a key.
    std::size_t Home(uint32_t hash) const { return homeShift_ == 32 ? 0 : hash >> homeShift_; }
    void Place(Slot slot) noexcept;
    void Regrow(std::size_t slotCount);

    std::vector<Slot> slots_;  // a power of two of them, at most half in use
    std::size_t size_ = 0;
    int homeShift_ = 32;  // 32 - log2(slots_.size())
};

template <class KeyAt>
std::size_t KeyIndex::IndexAll(std::size_t count, const KeyAt& keyAt) {
    if (count >= MaxKeys) throw std::length_error("KeyIndex: more keys than it can hold");
    Clear();
    Reserve(count);
    // The hashes of the next keys, whose slots are being fetched.
    constexpr std::size_t Ahead = 16;
    uint32_t ahead[Ahead];
    const auto fetch = [&](std::size_t i) {
        ahead[i % Ahead] = Hash(keyAt(i));
        __builtin_prefetch(&slots_[Home(ahead[i % Ahead])]);
    };
    for (std::size_t i = 0; i < Ahead && i < count; ++i) fetch(i);
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t hash = ahead[i % Ahead];
        if (i + Ahead < count) fetch(i + Ahead);
        std::size_t at = Home(hash);
        for (; slots_[at].position != Empty; at = (at + 1) & (slots_.size() - 1))
            if (slots_[at].hash == hash && keyAt(std::size_t{slots_[at].position}) == keyAt(i)) return i;
        slots_[at] = {hash, uint32_t(i)};
        ++size_;
    }
    return NotFound;
}

}  // namespace velmora::headless
