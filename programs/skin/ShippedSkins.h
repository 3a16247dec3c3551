#pragma once
// The skins the project ships: the demo skin, right in the skins folder,
// and the gallery, a folder each beneath it. The programs find them beside
// themselves when installed or copied with the skins, else in the source
// tree they were built from.
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace velmora::skins {

inline bool HoldsSkin(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::exists(folder / "up-normal.png", error) ||
           std::filesystem::exists(folder / "skin.json", error);
}

inline std::filesystem::path ExecutableDir() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

// The shipped skins folder: beside the program (skins/), in an installed
// tree (share/velmora1/skins), or in the source tree.
inline std::filesystem::path ShippedSkinsFolder(const std::filesystem::path& sourceDir) {
    const std::filesystem::path exe = ExecutableDir();
    for (const auto& candidate : {exe / "skins", exe / "resources" / "skins", exe / ".." / "resources" / "skins",
                                  exe / ".." / "share" / "velmora1" / "skins", sourceDir / "resources" / "skins"})
        if (HoldsSkin(candidate)) return candidate;
    return sourceDir / "resources" / "skins";
}

// The demo skin first, then the gallery by folder name.
inline std::vector<std::filesystem::path> ShippedSkins(const std::filesystem::path& skinsFolder) {
    std::vector<std::filesystem::path> skins;
    if (HoldsSkin(skinsFolder)) skins.push_back(skinsFolder);
    std::vector<std::filesystem::path> gallery;
    std::error_code error;
    for (std::filesystem::directory_iterator it(skinsFolder, error), end; !error && it != end; it.increment(error))
        if (it->is_directory() && HoldsSkin(it->path())) gallery.push_back(it->path());
    std::sort(gallery.begin(), gallery.end());
    skins.insert(skins.end(), gallery.begin(), gallery.end());
    return skins;
}

// A skin given by the user: a folder, or the name of a shipped one
// ("slate"); the folder as given where it is neither.
inline std::filesystem::path SkinNamed(const std::string& given, const std::filesystem::path& skinsFolder) {
    std::error_code error;
    if (std::filesystem::is_directory(given, error)) return given;
    for (const std::filesystem::path& skin : ShippedSkins(skinsFolder))
        if (skin != skinsFolder && skin.filename() == given) return skin;
    return given;
}

}  // namespace velmora::skins
