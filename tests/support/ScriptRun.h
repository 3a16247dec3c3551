#pragma once
// A script run through the scripted host in the test's own process: its exit
// status and what it printed on each stream.
#include <sstream>
#include <string>

#include "script/ScriptHost.h"

namespace velmora::script {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

inline Outcome RunScript(const std::string& text) {
    std::istringstream in(text);
    std::ostringstream out, err;
    ScriptHost host(out, err);
    const int status = host.Run(in);
    return {status, out.str(), err.str()};
}

}  // namespace velmora::script
