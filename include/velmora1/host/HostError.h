#pragma once
// The one kind of failure a host reports to the control: an error number in
// the classic automation numbering and a message for people.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace velmora::host {

namespace ErrorNumber {
constexpr int32_t Overflow = 6;
constexpr int32_t OutOfMemory = 7;
constexpr int32_t DivisionByZero = 11;
constexpr int32_t TypeMismatch = 13;
constexpr int32_t FileNotFound = 53;
constexpr int32_t PathFileAccess = 75;
constexpr int32_t PathNotFound = 76;
constexpr int32_t ObjectNotSet = 91;
constexpr int32_t InvalidPropertyValue = 380;
constexpr int32_t MemberNotFound = 438;
constexpr int32_t InvalidPicture = 481;
constexpr int32_t InjectedFault = 5;  // "Invalid procedure call or argument"
}  // namespace ErrorNumber

class HostError : public std::runtime_error {
public:
    HostError(int32_t number, const std::string& message)
        : std::runtime_error(message), number_(number) {}
    int32_t Number() const noexcept { return number_; }

private:
    int32_t number_;
};

}  // namespace velmora::host
