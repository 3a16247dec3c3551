#pragma once
// Result codes of the library-level service and of the entry points that
// in-process component libraries export. The numbering is the one installers
// and hosts of such libraries already know: zero and one succeed, anything
// with the top bit set fails.
#include <cstdint>

namespace velmora::runtime {

using Result = int32_t;

constexpr Result S_OK = 0;
constexpr Result S_FALSE = 1;  // succeeded, but the answer is "no"

constexpr Result Failure(uint32_t code) { return static_cast<Result>(code); }

constexpr Result E_NOTIMPL = Failure(0x80004001u);
constexpr Result E_NOINTERFACE = Failure(0x80004002u);
constexpr Result E_POINTER = Failure(0x80004003u);
constexpr Result E_FAIL = Failure(0x80004005u);
constexpr Result E_UNEXPECTED = Failure(0x8000FFFFu);
constexpr Result E_OUTOFMEMORY = Failure(0x8007000Eu);
constexpr Result E_INVALIDARG = Failure(0x80070057u);
constexpr Result CLASS_E_NOAGGREGATION = Failure(0x80040110u);
constexpr Result CLASS_E_CLASSNOTAVAILABLE = Failure(0x80040111u);
constexpr Result SELFREG_E_TYPELIB = Failure(0x80040200u);  // the type library could not be (un)registered
constexpr Result SELFREG_E_CLASS = Failure(0x80040201u);    // a class could not be (un)registered

constexpr bool Succeeded(Result r) { return r >= 0; }
constexpr bool Failed(Result r) { return r < 0; }

}  // namespace velmora::runtime
