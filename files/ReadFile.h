#pragma once
// Whole-file reads of files a user names: only a regular file is read, it is
// opened without blocking (a FIFO or a device never hangs the reader), and
// its size is checked against a limit before anything is read.
#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora::host {

// The file's bytes. HostError 53 when it does not exist; 75 naming the path
// and the reason when it cannot be opened or read, or is a folder, a FIFO, a
// device or anything else that is not a regular file; `tooLargeError` (321
// for a form, 481 for a picture) when it holds more than maxBytes, refused
// before its contents are read.
std::string ReadFileLimited(const std::string& path, std::size_t maxBytes, int32_t tooLargeError);

}  // namespace velmora::host
