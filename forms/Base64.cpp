/*
 * Converts between bytes and Base64 text through a 24-bit number that holds three bytes or four
 * 6-bit letters. The decoder accepts just what the encoder can produce, so decoded text encodes
 * back to itself.
 */
#include "forms/Base64.h"

namespace velmora::headless {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string EncodeBase64(const std::vector<uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The first byte goes on top: 4D 61 6E becomes 0x4D616E, cut into 19, 22, 5 and 46, which
        // is "TWFu".
        const uint32_t n = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        out += Alphabet[n >> 18 & 63];
        out += Alphabet[n >> 12 & 63];
        out += Alphabet[n >> 6 & 63];
        out += Alphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest == 1) {
        // Eight bits need two letters, the second filled up with four zero bits: 4D gives 19 and
        // 16, "TQ==".
        const uint32_t n = uint32_t(bytes[i]) << 16;
        out += Alphabet[n >> 18 & 63];
        out += Alphabet[n >> 12 & 63];
        out += "==";
    } else if (rest == 2) {
        const uint32_t n = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8;
        out += Alphabet[n >> 18 & 63];
        out += Alphabet[n >> 12 & 63];
        out += Alphabet[n >> 6 & 63];
        out += '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> DecodeBase64(const std::string& text) {
    // Empty text passes and gives an empty vector, not nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int padding = 0;
        if (last && text[i + 3] == '=') padding = text[i + 2] == '=' ? 2 : 1;
        uint32_t n = 0;
        for (int k = 0; k < 4; ++k) {
            // Padding shifts in zeros, so the real bytes keep their places at the top of n.
            if (k >= 4 - padding) {
                n <<= 6;
                continue;
            }
            const int sextet = SextetOf(text[i + k]);
            if (sextet < 0) return std::nullopt;  // also '=' anywhere but the end
            n = n << 6 | uint32_t(sextet);
        }
        // The bits below the last whole byte must be zero.
        if (padding == 1 && (n & 0xFF) != 0) return std::nullopt;
        // "TQ==" gives 0x4D0000 and passes; "TR==" gives 0x4D1000, the same first byte with a
        // stray bit, and is refused.
        if (padding == 2 && (n & 0xFFFF) != 0) return std::nullopt;
        out.push_back(uint8_t(n >> 16));
        if (padding < 2) out.push_back(uint8_t(n >> 8));
        if (padding < 1) out.push_back(uint8_t(n));
    }
    return out;
}

}  // namespace velmora::headless
