#pragma once
// SipHash-2-4, a keyed hash of a byte string. Without the key its outputs
// cannot be predicted, so keys that share a table slot cannot be worked out
// ahead of time: a form written to make its keys collide in a fixed,
// public hash collides here no more than any other keys.
#include <cstdint>
#include <string_view>

namespace velmora::headless {

struct SipKey {
    uint64_t k0 = 0;
    uint64_t k1 = 0;
};

uint64_t SipHash24(SipKey key, std::string_view bytes) noexcept;

// SipHash24 under a key drawn once per process from the system's random
// source, so that its values differ from one run to the next.
uint64_t KeyedHash(std::string_view bytes) noexcept;

}  // namespace velmora::headless
