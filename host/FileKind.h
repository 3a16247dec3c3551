#pragma once
// What a path that is not a regular file is, for the messages that refuse
// it: a user who named a folder or a FIFO by mistake is told so.
#include <sys/types.h>

#include <string>

namespace velmora::host {

// "a folder", "a FIFO", "a device", "a socket" or "an unknown kind of file",
// from a mode as stat gives it.
std::string FileKindOf(mode_t mode);

}  // namespace velmora::host
