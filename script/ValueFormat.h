#pragma once
// How the scripted host prints values: numbers in the shortest form that
// reads back to the same number (37, 2.5, -0.1, inf, -inf, nan), Booleans as
// True or False, pictures as Nothing or Picture.
#include <string>

#include <velmora1/host/Variant.h>

namespace velmora::script {

std::string FormatNumber(double value);
std::string FormatSingle(float value);
std::string FormatBoolean(host::Boolean value);
// Colours and enumerations print as their numbers; unsigned for colours.
std::string FormatVariant(const host::Variant& value, bool asUnsigned = false);

}  // namespace velmora::script
