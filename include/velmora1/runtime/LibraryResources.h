#pragma once
// Resources of a component library: its toolbox bitmap and its version data,
// compiled into the library file as one table in the ELF section named
// below, so that a form designer or an installer can read them from the file
// without loading the library and running its code.
//
// The table, all numbers little-endian 32-bit:
//   "VRES", count, then count entries of (type, id, offset, size), offsets
//   from the start of the table, then the data.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace velmora::runtime {

inline constexpr const char* ResourceSectionName = "velmora_rsrc";
inline constexpr char ResourceTableMagic[4] = {'V', 'R', 'E', 'S'};

// Resource types, numbered as component libraries have always numbered them.
enum class ResourceType : uint32_t { Bitmap = 2, Version = 16 };

// The version data has one entry, of this id.
constexpr uint32_t VersionResourceId = 1;

// The bytes of one resource inside a table, or nothing when the table is
// malformed or holds no such resource. Every offset is checked against the
// table's size.
std::optional<std::span<const uint8_t>> FindResource(std::span<const uint8_t> table, ResourceType type,
                                                     uint32_t id);

// The resource table of a library file (64-bit little-endian ELF), or nothing
// when the file cannot be read, is not such a file or has no table. The
// file's headers are checked against its size before anything is read.
std::optional<std::vector<uint8_t>> ReadResourceTable(const std::filesystem::path& libraryFile);

// One resource of a library file, a copy of its bytes.
std::optional<std::vector<uint8_t>> ReadLibraryResource(const std::filesystem::path& libraryFile, ResourceType type,
                                                        uint32_t id);

// Builds a table from entries; the resource compiler and tests use it.
struct ResourceEntry {
    ResourceType type;
    uint32_t id;
    std::vector<uint8_t> data;
};
std::vector<uint8_t> BuildResourceTable(std::span<const ResourceEntry> entries);

}  // namespace velmora::runtime
