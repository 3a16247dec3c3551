#pragma once
// A private Xvfb for one test process, on a display number nobody else
// holds, stopped when the object goes.
#include <string>
#include <sys/types.h>

namespace velmora::testing {

class XvfbServer {
public:
    // Whether an Xvfb binary can be found on PATH.
    static bool Available();

    // Starts a server; Running() tells whether it came up.
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Running() const { return pid_ > 0; }
    const std::string& DisplayName() const { return displayName_; }
    const std::string& Failure() const { return failure_; }

private:
    bool TryDisplay(int number);
    void Stop();

    pid_t pid_ = -1;
    std::string displayName_;
    std::string failure_;
};

}  // namespace velmora::testing
