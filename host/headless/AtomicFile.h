#pragma once
// Whole-file reads with a size limit, and writes that replace a file in one
// step, so that a reader never sees half a file and a failed write never
// loses the old one.
#include <cstddef>
#include <string>

namespace velmora::headless {

// The file's bytes. HostError 53 when it does not exist, 75 when it cannot
// be read, and `tooLargeError` when it holds more than maxBytes (refused
// before its contents are read).
std::string ReadFileLimited(const std::string& path, std::size_t maxBytes, int tooLargeError);

// Writes a temporary file beside `path`, flushes it to disk, gives it the
// old file's permissions and renames it over `path`. A symbolic link is
// followed, so the file it points at is replaced and the link stays.
// HostError 75 naming the path and the reason on any failure; the temporary
// file is removed and the old file is untouched.
void ReplaceFileAtomically(const std::string& path, const std::string& contents);

}  // namespace velmora::headless
