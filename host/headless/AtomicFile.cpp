/*
 * Reads a regular file whole under a byte limit, and replaces a file by way of a temporary one in
 * the same folder. Reading checks the size twice, first as fstat reports it and then as the bytes
 * arrive. Replacing keeps a strict order: write, set permissions, flush, close, rename, flush the
 * folder. A failure before the rename throws, and the TemporaryFile guard then cleans up while the
 * target still holds its old contents.
 */
#include "host/headless/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "host/HostError.h"

namespace velmora::headless {

namespace {

[[noreturn]] void AccessError(const std::string& path, const std::string& what, int err) {
    throw host::HostError(host::ErrorNumber::PathFileAccess,
                          "Path/File access error: " + path + ": " + what + ": " + std::strerror(err));
}

// Closes the descriptor and removes the temporary file unless the rename
// has taken it over.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (fd >= 0) ::close(fd);
        // After the rename the temporary name is no longer ours, so it must not be unlinked.
        if (!renamed) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& Path() const { return path_; }
    int fd = -1;
    bool renamed = false;

private:
    std::string path_;
};

void WriteAll(int fd, const std::string& contents, const std::string& path) {
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        // write may take fewer bytes than asked: of 10000 bytes with 4096 taken, 5904 go into the
        // next round.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 sets no errno, so it is reported as a full disk instead of looping
        // forever.
        if (n <= 0) AccessError(path, "cannot write", n < 0 ? errno : ENOSPC);
        p += n;
        left -= size_t(n);
    }
}

}  // namespace

std::string ReadFileLimited(const std::string& path, std::size_t maxBytes, int tooLargeError) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) throw host::HostError(host::ErrorNumber::FileNotFound, "File not found: " + path);
        AccessError(path, "cannot open", errno);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) AccessError(path, "cannot read", errno);
    // Opening a directory for reading succeeds, so it has to be refused here.
    if (!S_ISREG(st.st_mode)) AccessError(path, "cannot read", EISDIR);
    auto tooLarge = [&] {
        throw host::HostError(tooLargeError, "Invalid file format: " + path + " is larger than " +
                                                 std::to_string(maxBytes) + " bytes");
    };
    if (uint64_t(st.st_size) > maxBytes) tooLarge();
    std::string text;
    text.resize(size_t(st.st_size));
    size_t got = 0;
    // A file that grows while it is read is still held to the limit.
    for (;;) {
        // A full buffer needs room even at the end of the file, since a read of length 0 would
        // look like the end. One byte past the limit is enough to prove excess: with maxBytes 100
        // and a 100-byte file the buffer grows to 101, and a 101st byte raises the error.
        if (got == text.size()) {
            if (text.size() > maxBytes) tooLarge();
            text.resize(std::min(maxBytes + 1, text.size() + 65536));
        }
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) AccessError(path, "cannot read", errno);
        if (n == 0) break;
        got += size_t(n);
    }
    text.resize(got);
    if (text.size() > maxBytes) tooLarge();
    return text;
}

void ReplaceFileAtomically(const std::string& path, const std::string& contents) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    // Taken from the resolved target, so that the temporary file lies in the same folder as the
    // real file; rename cannot cross file systems.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    // The new file keeps the old one's permissions; a new file gets the
    // usual ones, as the umask allows.
    mode_t mode = 0;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so the next call puts it back. A mask of 022
        // gives mode 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    // mkstemp overwrites the X characters in place, so pattern holds the real name afterwards.
    std::string pattern = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) AccessError(path, "cannot create a temporary file in " + folder.string(), errno);
    TemporaryFile temp(pattern);
    temp.fd = fd;

    WriteAll(temp.fd, contents, path);
    if (::fchmod(temp.fd, mode) != 0) AccessError(path, "cannot set permissions", errno);
    // Flushed before the rename, so that after a crash the target's name does not lead to
    // unwritten data.
    if (::fsync(temp.fd) != 0) AccessError(path, "cannot flush", errno);
    const int fdToClose = temp.fd;
    // Given up before close, so that the destructor does not close the descriptor a second time if
    // close fails.
    temp.fd = -1;
    if (::close(fdToClose) != 0) AccessError(path, "cannot write", errno);
    if (::rename(temp.Path().c_str(), target.c_str()) != 0) AccessError(path, "cannot replace", errno);
    temp.renamed = true;

    // The rename itself reaches the disk with the folder's entry.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The replacement has already happened, so a failure to flush the folder is not reported.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace velmora::headless
