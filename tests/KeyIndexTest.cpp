// The key index of forms and property bags: keys made to collide in a fixed,
// public hash spread out like any others, and the keyed hash is SipHash-2-4.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/KeyIndex.h"
#include "forms/SipHash.h"

namespace velmora::testing {

namespace {

using headless::KeyIndex;

// A table for this many keys has 4096 slots and picks a key's first slot by
// the top 12 bits of its 32-bit hash.
constexpr std::size_t CollidingCount = 2000;
constexpr int SlotBits = 12;

// Keys whose hash under the standard library's fixed string hash, folded to
// 32 bits as the index folds its own, has its top SlotBits bits zero: found
// by trying names in turn, as anyone can do offline for a public function.
// Indexed by that hash they would all start at slot 0, and the i-th one
// would probe past the i - 1 before it.
const std::vector<std::string>& KeysCollidingInFixedHash() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> found;
        for (uint64_t n = 0; found.size() < CollidingCount; ++n) {
            std::string name = "K" + std::to_string(n);
            const uint64_t h = std::hash<std::string_view>{}(name);
            if ((uint32_t(h >> 32) ^ uint32_t(h)) >> (32 - SlotBits) == 0) found.push_back(std::move(name));
        }
        return found;
    }();
    return keys;
}

// Under a fixed hash these keys would cost (CollidingCount + 1) / 2 = 1000
// probes each; spread at random at most half full, about 1.5.
constexpr double MostProbesPerKey = 3.0;

TEST(KeyIndex, KeysCollidingInAFixedHashAreAddedInAFewProbesEach) {
    const std::vector<std::string>& keys = KeysCollidingInFixedHash();
    const auto keyAt = [&keys](std::size_t i) -> const std::string& { return keys[i]; };
    KeyIndex oneByOne;
    for (std::size_t i = 0; i < keys.size(); ++i) oneByOne.Add(keys[i], i);
    KeyIndex inOnePass;
    ASSERT_EQ(inOnePass.IndexAll(keys.size(), keyAt), KeyIndex::NotFound);

    for (const KeyIndex* index : {&oneByOne, &inOnePass}) {
        EXPECT_LT(index->ProbesPerKey(), MostProbesPerKey);
        for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(index->Find(keys[i], keyAt), i) << keys[i];
        EXPECT_EQ(index->Find("K", keyAt), KeyIndex::NotFound);
    }
}

TEST(KeyIndex, ARepeatedKeyIsReportedWhereItRepeats) {
    std::vector<std::string> keys = KeysCollidingInFixedHash();
    keys.push_back(keys[1234]);
    KeyIndex index;
    EXPECT_EQ(index.IndexAll(keys.size(), [&keys](std::size_t i) -> const std::string& { return keys[i]; }),
              keys.size() - 1);
}

// The published values for the key 00 01 .. 0f and the messages 00 01 ..
// (n - 1): each length of the last, partial word, and whole words alone.
TEST(SipHash, MatchesThePublishedValues) {
    const headless::SipKey key{0x0706050403020100, 0x0f0e0d0c0b0a0908};
    const struct {
        std::size_t length;
        uint64_t hash;
    } cases[] = {
        {0, 0x726fdb47dd0e0e31}, {1, 0x74f839c593dc67fd}, {2, 0x0d6c8009d9a94f5a}, {3, 0x85676696d7fb7e2d},
        {4, 0xcf2794e0277187b7}, {5, 0x18765564cd99a68d}, {6, 0xcbc9466e58fee3ce}, {7, 0xab0200f58b01d137},
        {8, 0x93f5f5799a932462}, {15, 0xa129ca6149be45e5}, {16, 0x3f2acc7f57c29bdb}, {63, 0x958a324ceb064572},
    };
    std::string message;
    for (int i = 0; i < 64; ++i) message += char(i);
    for (const auto& c : cases)
        EXPECT_EQ(headless::SipHash24(key, std::string_view(message).substr(0, c.length)), c.hash)
            << c.length << " bytes";
}

TEST(SipHash, TheProcessKeyIsDrawnNotLeftZero) {
    for (std::string_view bytes : {"", "Max", "UpButtonNormal"})
        EXPECT_NE(headless::KeyedHash(bytes), headless::SipHash24({}, bytes)) << bytes;
}

}  // namespace

}  // namespace velmora::testing
