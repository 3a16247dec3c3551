#pragma once
// Writes that replace a file in one step, so that a reader never sees half
// a file and a failed or interrupted write never loses the old one.
#include <string>

#include "files/ReadFile.h"

namespace velmora::headless {

using host::ReadFileLimited;

// Writes the contents beside `path`, flushes them to disk, gives them the
// old file's permissions and renames them over `path`. A symbolic link is
// followed, so the file it points at is replaced and the link stays.
//
// Only a regular file (or a missing one) is replaced: a folder, FIFO,
// device or socket is refused and stays as it was.
//
// Where the file system allows, the contents go to an unnamed temporary
// file that gets a name only once complete, just before the rename: a save
// killed while writing leaves nothing behind. Otherwise the temporary file
// is named `.NAME.tmp-PID-XXXXXX`, and the next save beside it removes
// those left by processes that no longer run.
//
// HostError 75 naming the path and the reason on any failure; the temporary
// file is removed and the old file is untouched.
void ReplaceFileAtomically(const std::string& path, const std::string& contents);

}  // namespace velmora::headless
