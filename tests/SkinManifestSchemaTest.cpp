// The skin manifest's JSON Schema (resources/skins/skin.schema.json): the
// shipped manifests follow it, and it takes exactly the manifests the skin
// loader takes, so the schema an editor checks against is the loader's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include <velmora1/Skin.h>
#include <velmora1/host/HostError.h>

#include "raster/ImageCodec.h"
#include "support/ScratchFolder.h"

namespace velmora::testing {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// The part of JSON Schema the manifest's schema uses: type, properties,
// additionalProperties (true, false or a schema) and minLength. A keyword
// it does not know fails the check, so the schema cannot outgrow it
// unnoticed.
std::string Violation(const json& schema, const json& value, const std::string& at) {
    static const std::set<std::string> known = {"$schema", "$id", "title", "description", "type",
                                                "properties", "additionalProperties", "minLength"};
    for (const auto& [keyword, _] : schema.items())
        if (!known.count(keyword)) return at + ": the checker does not know the keyword " + keyword;
    if (schema.contains("type")) {
        const std::string type = schema["type"];
        const bool ok = (type == "object" && value.is_object()) || (type == "string" && value.is_string()) ||
                        (type == "boolean" && value.is_boolean());
        if (!ok) return at + ": not a " + type;
    }
    if (schema.contains("minLength") && value.is_string() && value.get<std::string>().size() < schema["minLength"])
        return at + ": shorter than " + schema["minLength"].dump();
    if (value.is_object()) {
        const json properties = schema.value("properties", json::object());
        for (const auto& [key, member] : value.items()) {
            if (properties.contains(key)) {
                if (std::string why = Violation(properties[key], member, at + "." + key); !why.empty()) return why;
            } else if (schema.contains("additionalProperties")) {
                const json& extra = schema["additionalProperties"];
                if (extra.is_boolean() && !extra.get<bool>()) return at + ": no key " + key;
                if (extra.is_object())
                    if (std::string why = Violation(extra, member, at + "." + key); !why.empty()) return why;
            }
        }
    }
    return "";
}

const json& Schema() {
    static const json schema = ReadJson(fs::path(VELMORA_SOURCE_DIR) / "resources" / "skins" / "skin.schema.json");
    return schema;
}

// Whether the loader takes the manifest: it loads, and warns of no key.
bool LoaderTakes(const fs::path& folder) {
    try {
        const Skin skin = Skin::FromFolder(folder.string());
        for (const std::string& warning : skin.warnings)
            if (warning.find("skin.json") != std::string::npos) return false;
        return true;
    } catch (const host::HostError&) {
        return false;
    }
}

}  // namespace

TEST(SkinManifestSchema, TheShippedManifestsFollowIt) {
    int manifests = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(VELMORA_SOURCE_DIR) / "resources" / "skins")) {
        if (entry.path().filename() != "skin.json") continue;
        ++manifests;
        EXPECT_EQ(Violation(Schema(), ReadJson(entry.path()), "skin.json"), "") << entry.path();
    }
    EXPECT_GE(manifests, 3);
}

TEST(SkinManifestSchema, TakesTheManifestsTheLoaderTakesAndNoOthers) {
    const char* manifests[] = {
        R"({})",
        R"({"name": "Copper", "rotateToHorizontal": false})",
        R"({"files": {"thumb-normal": "knob.png", "track-tile": "knob.png", "hthumb-down": "knob.png"}})",
        R"([])",
        R"({"name": 3})",
        R"({"rotateToHorizontal": "no"})",
        R"({"rotate": false})",
        R"({"files": {"thumb-pressed": "knob.png"}})",
        R"({"files": {"up-normal": 1}})",
        R"({"files": {"up-normal": ""}})",
        R"({"files": []})",
    };
    int taken = 0, refused = 0;
    for (const char* manifest : manifests) {
        SCOPED_TRACE(manifest);
        ScratchFolder folder;
        raster::WriteFileBytes(folder.File("knob.png"), raster::EncodePng(raster::PixelImage(17, 30, 0xFF336699u)));
        std::ofstream(folder.File("skin.json")) << manifest;
        const bool loaderTakes = LoaderTakes(folder.Path());
        const std::string violation = Violation(Schema(), json::parse(manifest), "skin.json");
        EXPECT_EQ(violation.empty(), loaderTakes) << (violation.empty() ? "the schema takes it" : violation);
        (loaderTakes ? taken : refused)++;
    }
    EXPECT_GT(taken, 0);
    EXPECT_GT(refused, 0);
}

TEST(SkinManifestSchema, NamesEveryPictureTheLoaderReads) {
    // Each picture name the schema lists is one the loader takes from the
    // manifest, and a name beside them is refused: the list is whole.
    const json files = Schema()["properties"]["files"]["properties"];
    EXPECT_EQ(files.size(), 19u) << "six parts in three looks, and the track tile";
    for (const auto& [name, _] : files.items()) {
        SCOPED_TRACE(name);
        ScratchFolder folder;
        raster::WriteFileBytes(folder.File("p.png"), raster::EncodePng(raster::PixelImage(16, 16, 0xFF336699u)));
        std::ofstream(folder.File("skin.json")) << json{{"files", {{name, "p.png"}}}}.dump();
        const Skin skin = Skin::FromFolder(folder.Path().string());
        EXPECT_EQ(skin.files.count(name), 1u);
    }
}

}  // namespace velmora::testing
