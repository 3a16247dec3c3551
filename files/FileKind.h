#pragma once
// The messages of a path the user named that cannot be read or replaced:
// what it is when it is not a regular file (a user who named a folder or a
// FIFO by mistake is told so), and the one error that carries the reason.
#include <sys/types.h>

#include <string>

#include <velmora1/host/HostError.h>

namespace velmora::host {

// "a folder", "a FIFO", "a device", "a socket" or "an unknown kind of file",
// from a mode as stat gives it.
std::string FileKindOf(mode_t mode);

// HostError 75, "Path/File access error: PATH: WHAT".
HostError PathAccessError(const std::string& path, const std::string& what);

}  // namespace velmora::host
