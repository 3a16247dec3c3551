/*
 * Puts a stat mode into words and builds the path error that carries them.
 */
#include "files/FileKind.h"

#include <sys/stat.h>

namespace velmora::host {

std::string FileKindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    // A regular file would end here too, so callers test S_ISREG first.
    return "an unknown kind of file";
}

HostError PathAccessError(const std::string& path, const std::string& what) {
    return HostError(ErrorNumber::PathFileAccess, "Path/File access error: " + path + ": " + what);
}

}  // namespace velmora::host
