#include "files/StreamFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/FileKind.h"

namespace velmora::host {

namespace {

std::string Reason(const char* doing) { return std::string(doing) + ": " + std::strerror(errno); }

}  // namespace

StreamFile::StreamFile(const std::string& path) : path_(path) {
    // What is there already is looked at before it is opened: opening a
    // device may do something, and a FIFO is opened only without waiting.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode))
        throw PathAccessError(path, "cannot write: it is " + FileKindOf(st.st_mode) + ", not a file");
    // Not emptied yet: what was opened may be other than what was looked at.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) {
        if (errno == ENXIO) throw PathAccessError(path, "cannot write: it is a FIFO that nothing reads");
        throw PathAccessError(path, Reason("cannot open"));
    }
    auto fail = [&](const std::string& why) {
        ::close(fd_);
        fd_ = -1;
        throw PathAccessError(path, why);
    };
    if (::fstat(fd_, &st) != 0) fail(Reason("cannot write"));
    if (S_ISREG(st.st_mode)) {
        if (::ftruncate(fd_, 0) != 0) fail(Reason("cannot empty"));
    } else if (!S_ISFIFO(st.st_mode)) {
        fail("cannot write: it is " + FileKindOf(st.st_mode) + ", not a file");
    }
    // A reader slower than the writer is waited for, as any pipe's is.
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) fail(Reason("cannot write"));
}

StreamFile::~StreamFile() {
    if (fd_ >= 0) ::close(fd_);
}

void StreamFile::Write(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw PathAccessError(path_, n < 0 ? Reason("cannot write") : "cannot write: nothing was written");
        done += size_t(n);
    }
}

}  // namespace velmora::host
