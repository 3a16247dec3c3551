/*
 * Opens the path first and inspects it through the descriptor, so the type and size checks apply
 * to the very file that is then read. The reported size gives the starting buffer, and the loop
 * reads on until the end of the file, whatever that size said.
 */
#include "files/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/FileKind.h"
#include <velmora1/host/HostError.h>

namespace velmora::host {

namespace {

std::string TooLargePrefix(int32_t number) {
    if (number == ErrorNumber::InvalidPicture) return "Invalid picture: ";
    return "Invalid file format: ";
}

}  // namespace

std::string ReadFileLimited(const std::string& path, std::size_t maxBytes, int32_t tooLargeError) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) throw HostError(ErrorNumber::FileNotFound, "File not found: " + path);
        throw PathAccessError(path, std::string("cannot open: ") + std::strerror(errno));
    }
    // Stands before the first check that can throw, so each refusal below still closes the
    // descriptor.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw PathAccessError(path, std::string("cannot read: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        throw PathAccessError(path, "cannot read: it is " + FileKindOf(st.st_mode) + ", not a file");
    auto tooLarge = [&] {
        throw HostError(tooLargeError,
                        TooLargePrefix(tooLargeError) + path + " is larger than " + std::to_string(maxBytes) + " bytes");
    };
    if (uint64_t(st.st_size) > maxBytes) tooLarge();
    std::string text;
    text.resize(size_t(st.st_size));
    size_t got = 0;
    // A file that grows while it is read is still held to the limit.
    for (;;) {
        if (got == text.size()) {
            if (text.size() > maxBytes) tooLarge();
            // One byte past the limit is enough to prove excess. With maxBytes 100 and a 100-byte
            // file the buffer grows to 101: a read of 0 ends the loop, while a 101st byte fills it
            // and is refused on the next pass.
            text.resize(std::min(maxBytes + 1, text.size() + 65536));
        }
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw PathAccessError(path, std::string("cannot read: ") + std::strerror(errno));
        if (n == 0) break;
        got += size_t(n);
    }
    text.resize(got);
    if (text.size() > maxBytes) tooLarge();
    return text;
}

}  // namespace velmora::host
