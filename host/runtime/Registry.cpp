/*
 * Finds, reads and rewrites the registry, a JSON file with four sections of objects. An update
 * takes an exclusive lock, loads the current content, lets the caller change it in memory and
 * swaps the new text in by rename. Loading takes no lock: thanks to the rename, a reader opens
 * either the old file or the new one, whole.
 */
#include "host/runtime/Registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace velmora::runtime {
namespace fs = std::filesystem;

namespace {

constexpr const char* FormatName = "velmora-registry";
constexpr int FormatVersion = 1;

// Reads errno, so it has to be called straight after the failing call.
std::runtime_error SystemError(const std::string& what, const fs::path& file) {
    return std::runtime_error(what + " " + file.string() + ": " + std::strerror(errno));
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// Closes the descriptor on every exit path; the lock goes with it.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0) close(fd);
    }
};

void WriteAll(int fd, const std::string& text, const fs::path& file) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        // write may take less than asked: of 5000 bytes it may take 4096, and the next round sends
        // the other 904.
        ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw SystemError("cannot write", file);
        p += n;
        left -= static_cast<size_t>(n);
    }
}

void ReplaceAtomically(const fs::path& file, const std::string& text) {
    // Same folder as the target, since rename cannot cross file systems. mkstemp writes the chosen
    // name over the X's, so pattern is the temporary file's path from then on.
    std::string pattern = (file.parent_path() / (file.filename().string() + ".XXXXXX")).string();
    FileDescriptor tmp{mkstemp(pattern.data())};
    if (tmp.fd < 0) throw SystemError("cannot create a temporary file beside", file);
    try {
        // mkstemp makes the file private; a registry is for every program of the user to read.
        if (fchmod(tmp.fd, 0644) != 0) throw SystemError("cannot set the mode of", pattern);
        WriteAll(tmp.fd, text, pattern);
        // The data must reach the disk before the rename, or a crash could leave the registry's
        // name on an incomplete file.
        if (fsync(tmp.fd) != 0) throw SystemError("cannot flush", pattern);
        if (rename(pattern.c_str(), file.c_str()) != 0) throw SystemError("cannot replace", file);
    } catch (...) {
        unlink(pattern.c_str());
        throw;
    }
}

}  // namespace

fs::path RegistryLocation() {
    if (const char* chosen = std::getenv(RegistryVariable); chosen && *chosen) return chosen;
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return fs::path(data) / "velmora1" / "registry.json";
    return fs::path(HomeFolder()) / ".local" / "share" / "velmora1" / "registry.json";
}

nlohmann::json EmptyRegistry() {
    return {{"format", FormatName},
            {"version", FormatVersion},
            {"classes", nlohmann::json::object()},
            {"progIds", nlohmann::json::object()},
            {"typeLibs", nlohmann::json::object()},
            {"interfaces", nlohmann::json::object()}};
}

nlohmann::json LoadRegistry(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // A missing file is a registry with nothing in it yet. One that exists but cannot be
        // opened must fail here, or an update would replace it with an empty one.
        if (!fs::exists(file)) return EmptyRegistry();
        throw SystemError("cannot read the registry", file);
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json registry;
    try {
        registry = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error("the registry " + file.string() + " is not JSON: " + e.what());
    }
    if (!registry.is_object() || registry.value("format", "") != FormatName)
        throw std::runtime_error("the file " + file.string() + " is not a velmora registry");
    // Indexing adds a null for a missing version, which is no integer, so such a file is refused
    // too.
    if (!registry["version"].is_number_integer() || registry["version"].get<int>() != FormatVersion)
        throw std::runtime_error("the registry " + file.string() + " has a version this runtime does not know");
    for (const char* section : {"classes", "progIds", "typeLibs", "interfaces"}) {
        nlohmann::json& s = registry[section];
        // A missing section, null after the indexing, becomes an empty object, so callers can rely
        // on all four.
        if (s.is_null()) s = nlohmann::json::object();
        if (!s.is_object())
            throw std::runtime_error("the registry " + file.string() + " has a malformed \"" + section + "\"");
    }
    return registry;
}

void UpdateRegistry(const fs::path& file, const std::function<void(nlohmann::json&)>& change) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) throw std::runtime_error("cannot create the folder of " + file.string() + ": " + ec.message());

    // The lock is a file of its own: the registry file itself is replaced by
    // rename, and a lock on a replaced file would guard nothing.
    fs::path lockFile = file;
    lockFile += ".lock";
    FileDescriptor lock{open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)};
    if (lock.fd < 0) throw SystemError("cannot open the lock", lockFile);
    while (flock(lock.fd, LOCK_EX) != 0) {
        if (errno != EINTR) throw SystemError("cannot lock", lockFile);
    }

    // Read under the lock, so that changes by another updater that held it before are kept. If
    // change throws, the file stays as it was.
    nlohmann::json registry = LoadRegistry(file);
    change(registry);
    ReplaceAtomically(file, registry.dump(2) + "\n");
}

}  // namespace velmora::runtime
