#pragma once
// Arithmetic with the failure rules of the host runtime: an operation that
// divides by zero, has no defined result or overflows fails with a HostError
// instead of handing on an infinity or a NaN; conversions to narrower types
// round half to even and fail when the result does not fit.
#include <cfloat>
#include <cmath>
#include <cstdint>

#include <velmora1/host/HostError.h>
#include <velmora1/host/Rounding.h>
#include <velmora1/host/Types.h>
#include <velmora1/host/WholeNumbers.h>

namespace velmora::numeric {

[[noreturn]] inline void Overflow() { host::ThrowOverflow(); }
[[noreturn]] inline void DivisionByZero() {
    throw host::HostError(host::ErrorNumber::DivisionByZero, "Division by zero");
}

// An infinite or undefined result is a failure unless an operand already
// was infinite (infinities pass through without a new signal).
inline double Checked(double result, double a, double b) {
    if (std::isnan(result)) Overflow();
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) Overflow();
    return result;
}

inline double Add(double a, double b) { return Checked(a + b, a, b); }
inline double Subtract(double a, double b) { return Checked(a - b, a, b); }
inline double Multiply(double a, double b) { return Checked(a * b, a, b); }
inline double Divide(double a, double b) {
    if (b == 0.0) {
        if (a == 0.0 || std::isnan(a)) Overflow();  // 0 / 0 is an invalid operation
        DivisionByZero();
    }
    return Checked(a / b, a, b);
}

using host::RoundHalfEven;

// Whole numbers, nearest, ties to even (the host's CLng and CInt).
inline int32_t ToLong(double x) { return host::RoundToLong(x); }
inline int16_t ToInteger(double x) { return host::RoundToInteger(x); }

// Nearest Single. A Double beyond the largest Single by half a unit in the
// last place or more, an infinity or a NaN does not fit and fails.
inline host::Single ToSingle(double x) {
    constexpr double SingleOverflowBound = 0x1.ffffffp+127;  // FLT_MAX plus half its last unit
    if (!(std::fabs(x) < SingleOverflowBound)) Overflow();
    if (x > double(FLT_MAX)) return FLT_MAX;
    if (x < -double(FLT_MAX)) return -FLT_MAX;
    return host::Single(x);
}

}  // namespace velmora::numeric
