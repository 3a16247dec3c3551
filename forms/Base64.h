#pragma once
// Base64 (the standard alphabet with '=' padding), as a saved form stores
// image bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::headless {

std::string EncodeBase64(const std::vector<uint8_t>& bytes);

// Strict: only the 64 letters, a length that is a multiple of 4 and padding
// only at the end, with the unused bits zero. Anything else gives nothing,
// so that one text never stands for two different images.
std::optional<std::vector<uint8_t>> DecodeBase64(const std::string& text);

}  // namespace velmora::headless
