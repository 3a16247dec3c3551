/*
 * Turns numbers, Booleans and variants into the text that scripts print and session recordings
 * write.
 */
#include "script/ValueFormat.h"

#include <charconv>
#include <cmath>

namespace velmora::script {

namespace {
// Kept as a template so that a float is shortened as a float, not as the double it would widen to.
template <class T>
std::string Shortest(T value) {
    // Handled first so that a NaN prints the same whatever its sign.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (value == 0) return "0";  // also -0
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

std::string FormatNumber(double value) { return Shortest(value); }
std::string FormatSingle(float value) { return Shortest(value); }
std::string FormatBoolean(host::Boolean value) { return value ? "True" : "False"; }

std::string FormatVariant(const host::Variant& value, bool asUnsigned) {
    if (std::holds_alternative<std::monostate>(value)) return "Empty";
    if (auto p = std::get_if<int16_t>(&value)) return std::to_string(*p);
    // As unsigned, -1 prints as 4294967295.
    if (auto p = std::get_if<int32_t>(&value)) return asUnsigned ? std::to_string(uint32_t(*p)) : std::to_string(*p);
    if (auto p = std::get_if<double>(&value)) return FormatNumber(*p);
    if (auto p = std::get_if<host::VariantBool>(&value)) return FormatBoolean(p->value);
    if (auto p = std::get_if<std::string>(&value)) return *p;
    // Only a picture should be left here; std::get throws for an alternative not handled above.
    return std::get<host::PictureRef>(value) ? "Picture" : "Nothing";
}

}  // namespace velmora::script
