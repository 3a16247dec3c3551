#pragma once
// What the fuzz targets share: a scrollbar on a private headless desktop,
// a byte reader that never runs dry, and checks that end the run loudly, so
// that libFuzzer keeps the input that broke one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/ctlScrollbar.h"
#include <velmora1/host/Variant.h>
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"

namespace velmora::fuzz {

// Prints what was broken and aborts: libFuzzer reports it as a crash and
// writes the input.
[[noreturn]] void Violation(const std::string& what);
inline void Check(bool holds, const std::string& what) {
    if (!holds) Violation(what);
}
// The same, with the message made only when the check fails: the checks run
// around every notification, and building their messages each time would
// cost more than the notification.
template <class Describe>
    requires std::is_invocable_r_v<std::string, Describe>
inline void Check(bool holds, Describe&& describe) {
    if (!holds) Violation(describe());
}

// Reads the fuzzer's bytes front to back; past the end every read gives 0.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Done() const { return at_ >= size_; }
    uint8_t U8() { return at_ < size_ ? data_[at_++] : 0; }
    uint16_t U16() { return uint16_t(U8() | U8() << 8); }
    uint32_t U32() { return uint32_t(U16()) | uint32_t(U16()) << 16; }
    uint64_t U64() { return uint64_t(U32()) | uint64_t(U32()) << 32; }
    double F64();
    int32_t Range(int32_t lo, int32_t hi);  // inclusive, from two bytes

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// A scrollbar placed on its own desktop, as a form designer places one:
// creation, Initialize, then InitProperties (or nothing, for a load).
struct PlacedBar {
    PlacedBar(int32_t widthPx, int32_t heightPx, host::HostedControl* proxy = nullptr);
    ~PlacedBar();
    headless::Desktop desktop;
    std::unique_ptr<headless::HeadlessSite> site;
    std::unique_ptr<ctlScrollbar> bar;
};

// A small picture of a colour as the image codec loads it, PNG or BMP.
host::PictureRef SmallPicture(int32_t widthPx, int32_t heightPx, uint32_t rgb, bool bmp);

// The 23 properties read through the automation getters: each either its
// value or the number of the error its getter raises.
struct PropertyReading {
    std::string_view name;  // from the automation table, which outlives every reading
    std::optional<host::Variant> value;
    int32_t error = 0;
};
std::vector<PropertyReading> ReadAllProperties(const ctlScrollbar& bar);

// Pictures are the same when both are empty or both hold the same pixels.
bool SamePicture(const host::PictureRef& a, const host::PictureRef& b);
// Values of one property: numbers exactly (NaN equals NaN), pictures by pixels.
bool SameValue(const host::Variant& a, const host::Variant& b);
std::string Describe(const host::Variant& v);

}  // namespace velmora::fuzz
