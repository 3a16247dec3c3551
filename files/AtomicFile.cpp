#include "files/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "files/FileKind.h"
#include <velmora1/host/HostError.h>

namespace velmora::headless {

namespace {

namespace fs = std::filesystem;

// The reason with the system's word for the error.
[[noreturn]] void AccessError(const std::string& path, const std::string& what, int err) {
    throw host::PathAccessError(path, what + ": " + std::strerror(err));
}

// Closes a descriptor on every exit path.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int Release() {
        const int f = fd;
        fd = -1;
        return f;
    }
};

// Removes a named temporary file unless the rename has taken it over.
struct NamedTemporary {
    std::string path;
    ~NamedTemporary() {
        if (!path.empty()) ::unlink(path.c_str());
    }
};

void WriteAll(int fd, const std::string& contents, const std::string& path) {
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) AccessError(path, "cannot write", n < 0 ? errno : ENOSPC);
        p += n;
        left -= size_t(n);
    }
}

// ".NAME.tmp-": our temporary files beside NAME; the PID of the process that
// writes one follows, so that a stale one can be told from one in use.
std::string TemporaryPrefix(const fs::path& target) {
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".tmp-";
    return prefix;
}

// Removes the temporary files beside the target whose writer no longer
// runs: what a save killed at the wrong moment left. A PID that runs again
// keeps its file until that process ends; nothing else is ever touched.
void RemoveStaleTemporaries(const fs::path& folder, const fs::path& target) {
    const std::string prefix = TemporaryPrefix(target);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string::npos) continue;
        if (rest.find_first_not_of("0123456789") != dash) continue;
        const long pid = std::strtol(rest.c_str(), nullptr, 10);
        if (pid <= 0 || pid == long(::getpid())) continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;  // it runs, or it is not ours to judge
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid())
            ::unlink(it->path().c_str());
    }
}

std::string RandomSuffix() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string s;
    for (int i = 0; i < 10; ++i) s += letters[random() % (sizeof letters - 1)];
    return s;
}

// Gives a complete unnamed file a name in the folder; false when the system
// cannot (no /proc, or a file system that refuses).
bool LinkUnnamed(int fd, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

void WriteAndFlush(int fd, const std::string& contents, mode_t mode, const std::string& path) {
    WriteAll(fd, contents, path);
    if (::fchmod(fd, mode) != 0) AccessError(path, "cannot set permissions", errno);
    if (::fsync(fd) != 0) AccessError(path, "cannot flush", errno);
}

}  // namespace

void ReplaceFileAtomically(const std::string& path, const std::string& contents) {
    std::error_code ec;
    fs::path target(path);
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    // The new file keeps the old one's permissions; a new file gets the
    // usual ones, as the umask allows. Anything but a regular file is not
    // ours to replace.
    mode_t mode = 0;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode))
            throw host::PathAccessError(path, "cannot replace: it is " + host::FileKindOf(old.st_mode) +
                                                  ", not a regular file");
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    RemoveStaleTemporaries(folder, target);
    const std::string namePrefix = (folder / TemporaryPrefix(target)).string() + std::to_string(::getpid()) + "-";
    NamedTemporary named;
    Descriptor file{::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode)};
    if (file.fd >= 0) {
        WriteAndFlush(file.fd, contents, mode, path);
        const std::string name = namePrefix + RandomSuffix();
        if (LinkUnnamed(file.fd, name)) {
            named.path = name;
        } else {
            ::close(file.Release());
        }
    }
    if (named.path.empty()) {
        // No unnamed files here: a named one from the start.
        std::string pattern = namePrefix + "XXXXXX";
        file.fd = ::mkstemp(pattern.data());
        if (file.fd < 0) AccessError(path, "cannot create a temporary file in " + folder.string(), errno);
        named.path = pattern;
        WriteAndFlush(file.fd, contents, mode, path);
    }
    if (::close(file.Release()) != 0) AccessError(path, "cannot write", errno);
    if (::rename(named.path.c_str(), target.c_str()) != 0) AccessError(path, "cannot replace", errno);
    named.path.clear();

    // The rename itself reaches the disk with the folder's entry.
    Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
}

}  // namespace velmora::headless
