#include <velmora1/runtime/Registry.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <velmora1/host/HostError.h>
#include "files/ReadFile.h"
#include "files/AtomicFile.h"
#include "forms/JsonDocument.h"

namespace velmora::runtime {
namespace fs = std::filesystem;

namespace {

constexpr const char* FormatName = "velmora-registry";
constexpr int FormatVersion = 1;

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

// Read only through the form reader's rules: a limit on size and nesting,
// so that neither reading nor writing a registry back can be made to run
// out of memory or stack.
constexpr std::size_t MaxRegistryBytes = std::size_t{16} << 20;
constexpr int MaxRegistryDepth = 64;

std::string ReadRegistryText(const fs::path& file) {
    try {
        return host::ReadFileLimited(file.string(), MaxRegistryBytes, host::ErrorNumber::PathFileAccess);
    } catch (const host::HostError& e) {
        if (e.Number() == host::ErrorNumber::FileNotFound) return {};
        throw std::runtime_error("cannot read the registry: " + std::string(e.what()));
    }
}

nlohmann::json ParseRegistry(const std::string& text, const fs::path& file) {
    try {
        return headless::ReadJsonDocument<nlohmann::json>(text, MaxRegistryDepth);
    } catch (const headless::JsonRefusal& r) {
        switch (r.kind) {
            case headless::JsonRefusal::Kind::DuplicateKey:
                throw std::runtime_error("the registry " + file.string() + " holds the key \"" + r.detail +
                                         "\" twice in one object");
            case headless::JsonRefusal::Kind::TooDeep:
                throw std::runtime_error("the registry " + file.string() + " is nested deeper than " +
                                         std::to_string(MaxRegistryDepth) + " levels");
            default: throw std::runtime_error("the registry " + file.string() + " is not JSON: " + r.detail);
        }
    }
}

// A whole number exactly: 4294967297 is not 1, and 1.0 is no integer.
bool IsWholeNumber(const nlohmann::json& v, int64_t expected) {
    if (v.is_number_unsigned()) return expected >= 0 && v.get<uint64_t>() == uint64_t(expected);
    return v.is_number_integer() && v.get<int64_t>() == expected;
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
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec)) && !fs::exists(file, ec)) return EmptyRegistry();
    nlohmann::json registry = ParseRegistry(ReadRegistryText(file), file);
    if (!registry.is_object() || !registry.contains("format") || !registry["format"].is_string() ||
        registry["format"].get_ref<const std::string&>() != FormatName)
        throw std::runtime_error("the file " + file.string() + " is not a velmora registry");
    if (!registry.contains("version") || !IsWholeNumber(registry["version"], FormatVersion))
        throw std::runtime_error("the registry " + file.string() + " has a version this runtime does not know");
    for (const char* section : {"classes", "progIds", "typeLibs", "interfaces"}) {
        nlohmann::json& s = registry[section];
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

    nlohmann::json registry = LoadRegistry(file);
    change(registry);
    // Written through a symbolic link to the file it names, with no
    // temporary file left behind by an interrupted update.
    try {
        headless::ReplaceFileAtomically(file.string(), registry.dump(2) + "\n");
    } catch (const host::HostError& e) {
        throw std::runtime_error("cannot write the registry: " + std::string(e.what()));
    }
}

}  // namespace velmora::runtime
