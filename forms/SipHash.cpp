#include "forms/SipHash.h"

#include <sys/random.h>

#include <bit>
#include <cerrno>
#include <chrono>

namespace velmora::headless {

namespace {

struct SipState {
    uint64_t v0, v1, v2, v3;

    void Round() noexcept {
        v0 += v1; v1 = std::rotl(v1, 13); v1 ^= v0; v0 = std::rotl(v0, 32);
        v2 += v3; v3 = std::rotl(v3, 16); v3 ^= v2;
        v0 += v3; v3 = std::rotl(v3, 21); v3 ^= v0;
        v2 += v1; v1 = std::rotl(v1, 17); v1 ^= v2; v2 = std::rotl(v2, 32);
    }
    // Two rounds per eight bytes of input, four at the end: the "2-4".
    void Absorb(uint64_t word) noexcept {
        v3 ^= word;
        Round();
        Round();
        v0 ^= word;
    }
};

// Up to eight bytes read as a little-endian number, on any machine.
uint64_t LittleEndianWord(const unsigned char* bytes, std::size_t count) noexcept {
    uint64_t word = 0;
    for (std::size_t i = 0; i < count; ++i) word |= uint64_t{bytes[i]} << (8 * i);
    return word;
}

SipKey DrawProcessKey() noexcept {
    SipKey key;
    std::size_t filled = 0;
    auto* out = reinterpret_cast<unsigned char*>(&key);
    while (filled < sizeof key) {
        const ssize_t got = getrandom(out + filled, sizeof key - filled, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        filled += std::size_t(got);
    }
    if (filled < sizeof key) {
        // No random source (a kernel without getrandom): a key that still
        // differs per run, from the clock and where the stack was placed.
        key.k0 ^= uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        key.k1 ^= uint64_t(reinterpret_cast<uintptr_t>(&filled));
    }
    return key;
}

}  // namespace

uint64_t SipHash24(SipKey key, std::string_view bytes) noexcept {
    SipState s{key.k0 ^ 0x736f6d6570736575, key.k1 ^ 0x646f72616e646f6d, key.k0 ^ 0x6c7967656e657261,
               key.k1 ^ 0x7465646279746573};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t whole = bytes.size() & ~std::size_t{7};
    for (std::size_t i = 0; i < whole; i += 8) s.Absorb(LittleEndianWord(data + i, 8));
    // The last 0 to 7 bytes, with the length's low byte on top.
    s.Absorb(LittleEndianWord(data + whole, bytes.size() - whole) | uint64_t(bytes.size()) << 56);
    s.v2 ^= 0xff;
    for (int i = 0; i < 4; ++i) s.Round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

uint64_t KeyedHash(std::string_view bytes) noexcept {
    static const SipKey processKey = DrawProcessKey();
    return SipHash24(processKey, bytes);
}

}  // namespace velmora::headless
