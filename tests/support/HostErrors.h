#pragma once
// What a call raises, for tests of the host's one failure type.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <velmora1/host/HostError.h>

namespace velmora::testing {

// The error number of the HostError a call raises; 0 when it returns
// normally. Any other exception goes on to the test.
template <class Call>
int32_t HostErrorNumberOf(Call&& call) {
    try {
        call();
        return 0;
    } catch (const host::HostError& e) {
        return e.Number();
    }
}

// The HostError a call raises, for a test that also reads its message. A
// call that raises none is a test failure, naming `what`, and gives an
// error numbered 0 with no message, so that the checks after it fail too.
template <class Call>
host::HostError HostErrorOf(Call&& call, const std::string& what = "the call") {
    try {
        call();
    } catch (const host::HostError& e) {
        return e;
    }
    ADD_FAILURE() << what << " raised no host error";
    return host::HostError(0, "");
}

inline bool Mentions(const host::HostError& e, const std::string& text) {
    return std::string(e.what()).find(text) != std::string::npos;
}

}  // namespace velmora::testing
