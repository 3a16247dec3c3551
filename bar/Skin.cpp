#include <velmora1/Skin.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include <velmora1/host/HostError.h>
#include "bar/SkinFiles.h"
#include "files/FileKind.h"
#include "raster/ImageCodec.h"
#include "raster/RasterPicture.h"

namespace velmora {

namespace {

namespace fs = std::filesystem;

constexpr const char* ManifestName = "skin.json";

// The pictures a skin folder may hold are named "<part>-<look>" and
// "track-tile": the file name without ".png" or ".bmp", and the manifest's
// key.
struct LookSlot {
    const char* part;  // file-name stem of the part
    bool horizontal;
    Skin::Looks Skin::Set::*looks;
};

constexpr std::array<LookSlot, 6> LookSlots{{
    {"up", false, &Skin::Set::firstArrow},
    {"down", false, &Skin::Set::secondArrow},
    {"thumb", false, &Skin::Set::thumb},
    {"left", true, &Skin::Set::firstArrow},
    {"right", true, &Skin::Set::secondArrow},
    {"hthumb", true, &Skin::Set::thumb},
}};

struct LookName {
    const char* suffix;
    Skin::PictureRef Skin::Looks::*picture;
};

constexpr std::array<LookName, 3> LookNames{{
    {"normal", &Skin::Looks::normal},
    {"hover", &Skin::Looks::hover},
    {"down", &Skin::Looks::pressed},
}};

constexpr const char* TrackTileName = "track-tile";

// The manifest's keys; any other is reported, as a misspelt one would be
// ignored without a word.
constexpr const char* NameKey = "name";
constexpr const char* FilesKey = "files";
constexpr const char* RotateKey = "rotateToHorizontal";

struct Manifest {
    std::map<std::string, std::string> files;  // by picture name
    bool rotateToHorizontal = true;
    std::vector<std::string> unknownKeys;
};

[[noreturn]] void BadManifest(const fs::path& path, const std::string& why) {
    throw host::HostError(host::ErrorNumber::InvalidPropertyValue, "Invalid skin manifest " + path.string() + ": " + why);
}

// Every picture name, in the order the parts are read.
std::vector<std::string> PictureNames() {
    std::vector<std::string> names;
    for (const LookSlot& slot : LookSlots)
        for (const LookName& look : LookNames) names.push_back(std::string(slot.part) + "-" + look.suffix);
    names.push_back(TrackTileName);
    return names;
}

bool IsKnownName(const std::string& name) {
    const std::vector<std::string> names = PictureNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The manifest, or its defaults where the folder has none.
Manifest ReadManifest(const fs::path& folder, std::string& skinName) {
    const fs::path path = folder / ManifestName;
    Manifest result;
    if (!app::PathExists(path.string())) return result;
    const std::vector<uint8_t> bytes = raster::ReadFileBytes(path.string());
    const nlohmann::json manifest = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object()) BadManifest(path, "not a JSON object");
    for (const auto& [key, value] : manifest.items()) {
        if (key == NameKey) {
            if (!value.is_string()) BadManifest(path, "\"name\" is not text");
            skinName = value.get<std::string>();
        } else if (key == RotateKey) {
            if (!value.is_boolean()) BadManifest(path, "\"rotateToHorizontal\" is not true or false");
            result.rotateToHorizontal = value.get<bool>();
        } else if (key == FilesKey) {
            if (!value.is_object()) BadManifest(path, "\"files\" is not an object");
            for (const auto& [name, file] : value.items()) {
                if (!IsKnownName(name)) BadManifest(path, "no picture is called \"" + name + "\"");
                if (!file.is_string()) BadManifest(path, "the file of \"" + name + "\" is not text");
                result.files[name] = file.get<std::string>();
            }
        } else {
            result.unknownKeys.push_back(key);
        }
    }
    return result;
}

// The picture turned a quarter counter-clockwise: its top becomes its left,
// so an up arrow points left and a down arrow right, and a vertical thumb
// lies along a horizontal bar.
Skin::PictureRef RotatedToHorizontal(const Skin::PictureRef& picture) {
    if (!picture || !picture->Pixels()) return picture;
    const raster::PixelImage& from = *picture->Pixels();
    raster::PixelImage to(from.height, from.width);
    for (int32_t y = 0; y < to.height; ++y)
        for (int32_t x = 0; x < to.width; ++x) to.At(x, y) = from.At(from.width - 1 - y, x);
    return raster::MakePicture(std::move(to), raster::PngAlpha::Kept);
}

bool HasAnyPicture(const Skin::Set& set) {
    for (const Skin::Looks* looks : {&set.firstArrow, &set.secondArrow, &set.thumb})
        if (looks->normal || looks->hover || looks->pressed) return true;
    return false;
}

// The horizontal set of a skin that gives only vertical pictures: each
// picture rotated once, however many looks share it.
Skin::Set RotatedSet(const Skin::Set& vertical) {
    std::map<const host::Picture*, Skin::PictureRef> rotated;
    auto rotate = [&](const Skin::PictureRef& picture) -> Skin::PictureRef {
        if (!picture) return nullptr;
        auto [it, added] = rotated.try_emplace(picture.get());
        if (added) it->second = RotatedToHorizontal(picture);
        return it->second;
    };
    Skin::Set set;
    for (auto looks : {&Skin::Set::firstArrow, &Skin::Set::secondArrow, &Skin::Set::thumb})
        for (auto look : {&Skin::Looks::normal, &Skin::Looks::hover, &Skin::Looks::pressed})
            set.*looks.*look = rotate(vertical.*looks.*look);
    set.trackTile = rotate(vertical.trackTile);
    return set;
}

// A folder, or the error that says what the path is instead: a user who
// named the skin's file rather than its folder is told so.
void CheckFolder(const std::string& folderName) {
    struct stat st {};
    if (::stat(folderName.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw host::HostError(host::ErrorNumber::PathNotFound, "Path not found: skin folder " + folderName);
        throw host::PathAccessError(folderName, std::string("cannot read the skin folder: ") + std::strerror(errno));
    }
    if (!S_ISDIR(st.st_mode))
        throw host::PathAccessError(folderName, "not a folder: it is " +
                                                    (S_ISREG(st.st_mode) ? std::string("a file") : host::FileKindOf(st.st_mode)) +
                                                    "; a skin is a folder of pictures");
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool IsImageExtension(const std::string& extension) {
    const std::string lower = Lower(extension);
    return lower == ".png" || lower == ".bmp";
}

// What a user most likely meant by an image file the skin does not use.
std::string WhyNotUsed(const fs::path& file) {
    const std::string stem = file.stem().string(), extension = file.extension().string();
    if (IsKnownName(stem) && extension == Lower(extension))
        return "not used: the picture \"" + stem + "\" is taken from another file";
    if (IsKnownName(Lower(stem)) || extension != Lower(extension))
        return "not a picture name (names are lower case: " + Lower(stem) + Lower(extension) + ")";
    for (const char* pressed : {"-pressed", "-press", "-active", "-clicked"})
        if (const size_t at = stem.rfind(pressed); at != std::string::npos && at + std::strlen(pressed) == stem.size())
            return std::string("not a picture name (the pressed look is \"-down\": ") + stem.substr(0, at) +
                   "-down" + extension + ")";
    return "not a picture name (pictures are <part>-normal, -hover or -down, and track-tile)";
}

// The image files of the folder that no picture takes; other files (notes,
// scripts) are the skin author's own.
std::vector<std::string> UnusedImages(const fs::path& folder, const std::set<std::string>& used) {
    std::vector<std::string> warnings;
    std::error_code error;
    fs::directory_iterator it(folder, error), end;
    for (; !error && it != end; it.increment(error)) {
        const fs::path name = it->path().filename();
        if (!IsImageExtension(name.extension().string()) || used.count(name.string())) continue;
        warnings.push_back((folder / name).string() + ": " + WhyNotUsed(name));
    }
    if (error) throw host::PathAccessError(folder.string(), "cannot list the skin folder: " + error.message());
    std::sort(warnings.begin(), warnings.end());
    return warnings;
}

}  // namespace

Skin Skin::FromFolder(const std::string& folderName) {
    CheckFolder(folderName);
    const fs::path folder(folderName);
    Skin skin;
    skin.name = folder.filename().string();
    const Manifest manifest = ReadManifest(folder, skin.name);
    const std::map<std::string, std::string>& named = manifest.files;

    // A picture the manifest names must be there; one it does not name is
    // taken from its usual file when that exists. Every file is read and
    // charged to the budget before any is decoded.
    app::SkinFiles files;
    std::map<std::string, size_t> fileOf;  // by picture name
    std::set<std::string> used;           // the folder's file names that a picture takes
    for (const std::string& name : PictureNames()) {
        std::optional<fs::path> path;
        if (auto it = named.find(name); it != named.end()) {
            path = folder / it->second;
        } else {
            for (const char* extension : {".png", ".bmp"}) {
                const fs::path usual = folder / (name + extension);
                if (app::PathExists(usual.string())) {
                    path = usual;
                    break;
                }
            }
        }
        if (!path) continue;
        fileOf[name] = files.Add(path->string());
        used.insert(path->filename().string());
        skin.files[name] = path->lexically_relative(folder).string();
    }
    files.DecodeAll();
    auto picture = [&](const std::string& name) -> PictureRef {
        const auto it = fileOf.find(name);
        return it == fileOf.end() ? nullptr : files.Picture(it->second);
    };
    for (const LookSlot& slot : LookSlots) {
        Looks& looks = (slot.horizontal ? skin.horizontal : skin.vertical).*slot.looks;
        for (const LookName& look : LookNames) looks.*look.picture = picture(std::string(slot.part) + "-" + look.suffix);
    }
    skin.vertical.trackTile = skin.horizontal.trackTile = picture(TrackTileName);
    if (manifest.rotateToHorizontal && HasAnyPicture(skin.vertical) && !HasAnyPicture(skin.horizontal)) {
        skin.horizontal = RotatedSet(skin.vertical);
        skin.horizontalRotated = true;
    }
    skin.FillMissingLooks();

    skin.warnings = UnusedImages(folder, used);
    for (const std::string& key : manifest.unknownKeys)
        skin.warnings.push_back((folder / ManifestName).string() + ": \"" + key +
                                "\" is not a key of the manifest (name, files, rotateToHorizontal); it is ignored");
    if (fileOf.empty())
        skin.warnings.push_back(folderName + ": no picture of the skin is there; every part is drawn as a bevel");
    return skin;
}

void Skin::FillMissingLooks() {
    for (Set* set : {&vertical, &horizontal})
        for (Looks* looks : {&set->firstArrow, &set->secondArrow, &set->thumb}) {
            if (!looks->hover) looks->hover = looks->normal;
            if (!looks->pressed) looks->pressed = looks->normal;
        }
}

}  // namespace velmora
