#pragma once
// The host runtime's registry: one JSON file per user that records which
// library serves which control class.
//
//   {"format": "velmora-registry", "version": 1,
//    "classes":    {"{CLSID}": {"name", "progId", "server", "threadingModel",
//                               "miscStatus", "toolboxBitmap": {"file", "resource"},
//                               "typeLib", "version", "control": true}},
//    "progIds":    {"Velmora1.ctlScrollbar": "{CLSID}"},
//    "typeLibs":   {"{LIBID}": {"name", "version", "path"}},
//    "interfaces": {"{IID}": {"name", "typeLib"}}}
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace velmora::runtime {

// Environment variable naming the registry file; without it the file is
// $XDG_DATA_HOME/velmora1/registry.json, or ~/.local/share/velmora1/registry.json.
inline constexpr const char* RegistryVariable = "VELMORA_REGISTRY";

std::filesystem::path RegistryLocation();

// An empty registry with the format's header.
nlohmann::json EmptyRegistry();

// Reads the registry; a missing file is an empty registry. Throws
// std::runtime_error naming the file when it is unreadable, not JSON, or not
// a registry, so that a broken file is never overwritten by a blank one.
nlohmann::json LoadRegistry(const std::filesystem::path& file);

// Loads, lets `change` edit, and writes back, holding a lock on the registry
// against other processes doing the same. The file is replaced atomically
// (a temporary file in the same folder, then rename), so a failed update
// leaves the previous registry intact. Throws std::runtime_error.
void UpdateRegistry(const std::filesystem::path& file, const std::function<void(nlohmann::json&)>& change);

}  // namespace velmora::runtime
