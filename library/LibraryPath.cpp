#include "library/LibraryPath.h"

#include <dlfcn.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace velmora::library {
namespace {

// The loader's own list of mappings names every file by its absolute path,
// whatever name was given to dlopen.
std::string MappedFileOf(uintptr_t address) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        uintptr_t begin = 0, end = 0;
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR, &begin, &end) != 2) continue;
        if (address < begin || address >= end) continue;
        const auto slash = line.find('/');
        return slash == std::string::npos ? std::string() : line.substr(slash);
    }
    return {};
}

}  // namespace

std::string LibraryPathOf(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) != 0 && info.dli_fname && info.dli_fname[0] == '/') {
        std::error_code ec;
        auto canonical = std::filesystem::canonical(info.dli_fname, ec);
        if (!ec) return canonical.string();
    }
    return MappedFileOf(reinterpret_cast<uintptr_t>(address));
}

}  // namespace velmora::library
