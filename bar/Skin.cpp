#include <velmora1/Skin.h>

#include <array>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include <velmora1/host/HostError.h>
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

[[noreturn]] void BadManifest(const fs::path& path, const std::string& why) {
    throw host::HostError(host::ErrorNumber::InvalidPropertyValue, "Invalid skin manifest " + path.string() + ": " + why);
}

bool IsKnownName(const std::string& name) {
    if (name == TrackTileName) return true;
    for (const LookSlot& slot : LookSlots)
        for (const LookName& look : LookNames)
            if (name == std::string(slot.part) + "-" + look.suffix) return true;
    return false;
}

// The manifest's file names by picture name; empty without a manifest.
std::map<std::string, std::string> ReadManifest(const fs::path& folder, std::string& skinName) {
    const fs::path path = folder / ManifestName;
    std::map<std::string, std::string> files;
    if (!fs::exists(path)) return files;
    const std::vector<uint8_t> bytes = raster::ReadFileBytes(path.string());
    const nlohmann::json manifest = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object()) BadManifest(path, "not a JSON object");
    if (manifest.contains("name")) {
        if (!manifest["name"].is_string()) BadManifest(path, "\"name\" is not text");
        skinName = manifest["name"].get<std::string>();
    }
    if (manifest.contains("files")) {
        const nlohmann::json& entries = manifest["files"];
        if (!entries.is_object()) BadManifest(path, "\"files\" is not an object");
        for (const auto& [key, value] : entries.items()) {
            if (!IsKnownName(key)) BadManifest(path, "no picture is called \"" + key + "\"");
            if (!value.is_string()) BadManifest(path, "the file of \"" + key + "\" is not text");
            files[key] = value.get<std::string>();
        }
    }
    return files;
}

}  // namespace

Skin Skin::FromFolder(const std::string& folderName) {
    const fs::path folder(folderName);
    if (!fs::is_directory(folder))
        throw host::HostError(host::ErrorNumber::PathNotFound, "Path not found: skin folder " + folderName);
    Skin skin;
    skin.name = folder.filename().string();
    const std::map<std::string, std::string> named = ReadManifest(folder, skin.name);

    // A picture the manifest names must be there; one it does not name is
    // taken from its usual file when that exists.
    auto load = [&](const std::string& name) -> PictureRef {
        if (auto it = named.find(name); it != named.end())
            return raster::LoadPictureFile((folder / it->second).string());
        for (const char* extension : {".png", ".bmp"}) {
            const fs::path usual = folder / (name + extension);
            if (fs::exists(usual)) return raster::LoadPictureFile(usual.string());
        }
        return nullptr;
    };
    for (const LookSlot& slot : LookSlots) {
        Looks& looks = (slot.horizontal ? skin.horizontal : skin.vertical).*slot.looks;
        for (const LookName& look : LookNames) looks.*look.picture = load(std::string(slot.part) + "-" + look.suffix);
    }
    skin.vertical.trackTile = skin.horizontal.trackTile = load(TrackTileName);
    skin.FillMissingLooks();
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
