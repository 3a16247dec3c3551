#pragma once
// The host calls a script can make fail ('fail') and count ('count'), by the
// names people read in the README and in 'help': one table, so that the two
// commands and the help cannot drift apart.
#include <span>
#include <string>

namespace velmora::script {

struct CallKind {
    const char* name;     // as written in a script
    const char* pattern;  // the fault injection's names it covers
    bool perSurface;      // also written PictureN.NAME for one surface
    const char* call;     // what the call is, for the help
    const char* failure;  // what a failed call does
};

std::span<const CallKind> CallKinds();

// The fault-injection name pattern of a call as written in a script: a name
// of the table, PictureN.NAME for a surface call, ReadProperty.KEY or
// WriteProperty.KEY for one property, and with `repaints` allowed, the
// repaints. Throws ScriptError for anything else.
std::string CallPattern(const std::string& written, bool repaints);

}  // namespace velmora::script
