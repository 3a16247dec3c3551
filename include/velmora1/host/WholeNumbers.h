#pragma once
// The host runtime's whole-number types and their one failure: a value
// outside Integer (16 bits) or Long (32 bits), or one that is no number, is
// an overflow (error 6). Every conversion to them, in the host and in the
// control, checks here.
#include <cmath>
#include <cstdint>

#include <velmora1/host/HostError.h>
#include <velmora1/host/Rounding.h>

namespace velmora::host {

[[noreturn]] inline void ThrowOverflow() { throw HostError(ErrorNumber::Overflow, "Overflow"); }

// Whether a whole number lies within [low, high]; a NaN never does.
inline bool Within(double whole, double low, double high) { return whole >= low && whole <= high; }

constexpr double IntegerMin = -32768.0, IntegerMax = 32767.0;
constexpr double LongMin = -2147483648.0, LongMax = 2147483647.0;

// A whole number as an Integer or a Long, or an overflow.
inline int16_t IntegerOrOverflow(double whole) {
    if (!Within(whole, IntegerMin, IntegerMax)) ThrowOverflow();
    return int16_t(whole);
}
inline int32_t LongOrOverflow(double whole) {
    if (!Within(whole, LongMin, LongMax)) ThrowOverflow();
    return int32_t(whole);
}

// Any number, rounded half to even first (the runtime's CInt and CLng).
inline int16_t RoundToInteger(double x) { return IntegerOrOverflow(RoundHalfEven(x)); }
// Nearly every value lies well inside a Long: below the bound, rounding
// cannot leave it, so one test stands for both.
inline int32_t RoundToLong(double x) {
    constexpr double RoundsInsideLong = 2147483647.5;  // from here on, each value is tested in full
    if (std::fabs(x) < RoundsInsideLong) [[likely]]
        return int32_t(RoundHalfEvenBelow2To51(x));
    return LongOrOverflow(RoundHalfEven(x));
}

}  // namespace velmora::host
