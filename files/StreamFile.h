#pragma once
// A file written from its start to its end as things happen, never sought
// back, so that it may also be a pipe: a regular file (created, or emptied),
// or a pipe or FIFO that something is reading. A FIFO that nothing reads
// (opening it would wait for a reader), a device, a folder or a socket is
// refused at once. Every write is checked.
#include <string>

namespace velmora::host {

class StreamFile {
public:
    // HostError 75 naming the path and the reason.
    explicit StreamFile(const std::string& path);
    ~StreamFile();
    StreamFile(const StreamFile&) = delete;
    StreamFile& operator=(const StreamFile&) = delete;

    // All of the text, or HostError 75 naming the path and the reason (a
    // full disk, a reader that went away).
    void Write(const std::string& text);
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace velmora::host
