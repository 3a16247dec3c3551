/*
 * Looks up resources such as bitmaps in a table kept in a section of a library file, which is read
 * as plain ELF data without loading the library. ReadLibraryResource first lets ReadResourceTable
 * locate and copy the section, then has FindResource pick one entry by type and id.
 * BuildResourceTable writes the layout that FindResource reads, so the two must change together.
 * An unreadable file, a malformed table and an absent resource all come back as an empty optional.
 */
#include <velmora1/runtime/LibraryResources.h>

#include <elf.h>

#include <cstring>
#include <fstream>
#include <string>

namespace velmora::runtime {
namespace {

constexpr size_t HeaderBytes = 8;  // magic and count
constexpr size_t EntryBytes = 16;  // type, id, offset, size
// A resource table is a few kilobytes; a larger section is not one of ours.
constexpr uint64_t MaxTableBytes = uint64_t{16} << 20;

// Puts the number together low byte first, whatever the machine's byte order or the alignment: 01
// 02 00 00 gives 513. There is no range check here, so the caller must know that four bytes follow
// at this position.
uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

// The inverse of ReadU32: 513 is appended as 01 02 00 00.
void AppendU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Reads [offset, offset + size) of a file whose size is known, refusing
// ranges that run past its end.
class FileReader {
public:
    explicit FileReader(const std::filesystem::path& path) : in_(path, std::ios::binary) {
        if (in_) {
            in_.seekg(0, std::ios::end);
            size_ = static_cast<uint64_t>(in_.tellg());
        }
    }
    bool Ok() const { return static_cast<bool>(in_); }
    bool Read(uint64_t offset, uint64_t size, void* into) {
        // Written as a subtraction because offset + size could wrap around for a hostile or
        // damaged header. In a file of 100 bytes, offset 90 leaves 10, so a size of 20 is refused.
        if (offset > size_ || size > size_ - offset) return false;
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(static_cast<char*>(into), static_cast<std::streamsize>(size));
        return static_cast<bool>(in_);
    }

private:
    std::ifstream in_;
    uint64_t size_ = 0;
};

}  // namespace

std::optional<std::span<const uint8_t>> FindResource(std::span<const uint8_t> table, ResourceType type,
                                                     uint32_t id) {
    if (table.size() < HeaderBytes || std::memcmp(table.data(), ResourceTableMagic, 4) != 0) return std::nullopt;
    const uint64_t count = ReadU32(table, 4);
    // This bound keeps every ReadU32 in the loop inside the table. A table of 40 bytes has room
    // for (40 - 8) / 16 = 2 entries, so a count of 3 is refused.
    if (count > (table.size() - HeaderBytes) / EntryBytes) return std::nullopt;
    for (uint64_t i = 0; i < count; ++i) {
        const size_t at = HeaderBytes + i * EntryBytes;
        // The first entry with this type and id wins; a later duplicate is never reached.
        if (ReadU32(table, at) != static_cast<uint32_t>(type) || ReadU32(table, at + 4) != id) continue;
        const uint64_t offset = ReadU32(table, at + 8), size = ReadU32(table, at + 12);
        if (offset > table.size() || size > table.size() - offset) return std::nullopt;
        // Offsets count from the start of the table, header included. The result is a view into
        // the caller's bytes and lives only as long as they do.
        return table.subspan(offset, size);
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> ReadResourceTable(const std::filesystem::path& libraryFile) {
    FileReader file(libraryFile);
    if (!file.Ok()) return std::nullopt;

    Elf64_Ehdr header;
    if (!file.Read(0, sizeof header, &header)) return std::nullopt;
    // The bytes are read straight into the Elf64 structures, so only 64-bit little-endian files
    // whose section entries have exactly this size can be used.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_shentsize != sizeof(Elf64_Shdr))
        return std::nullopt;
    // More than SHN_LORESERVE sections moves the counts elsewhere; no
    // component library comes near that, so such a file is refused.
    if (header.e_shnum == 0 || header.e_shnum >= SHN_LORESERVE || header.e_shstrndx >= header.e_shnum)
        return std::nullopt;

    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!file.Read(header.e_shoff, uint64_t{header.e_shnum} * sizeof(Elf64_Shdr), sections.data()))
        return std::nullopt;

    // This index was checked against the section count above. The section it selects holds the
    // names of all the others.
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    if (names.sh_type != SHT_STRTAB || names.sh_size > MaxTableBytes) return std::nullopt;
    std::string nameTable(names.sh_size, '\0');
    if (!file.Read(names.sh_offset, names.sh_size, nameTable.data())) return std::nullopt;

    const std::string_view wanted = ResourceSectionName;
    for (const Elf64_Shdr& section : sections) {
        // A name offset outside the name table rules out only this section; the search goes on
        // with the next.
        if (section.sh_name >= nameTable.size()) continue;
        // Names are NUL-terminated; the table's own last byte ends the search.
        const std::string_view name(nameTable.c_str() + section.sh_name);
        if (name != wanted) continue;
        // Once the name matches, the search is over: a wrong type or an excessive size refuses the
        // file instead of trying another section of the same name.
        if (section.sh_type != SHT_PROGBITS || section.sh_size > MaxTableBytes) return std::nullopt;
        std::vector<uint8_t> table(section.sh_size);
        if (!file.Read(section.sh_offset, section.sh_size, table.data())) return std::nullopt;
        return table;
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> ReadLibraryResource(const std::filesystem::path& libraryFile, ResourceType type,
                                                        uint32_t id) {
    auto table = ReadResourceTable(libraryFile);
    if (!table) return std::nullopt;
    auto found = FindResource(*table, type, id);
    if (!found) return std::nullopt;
    // Copied because the found span points into the local table, which is destroyed on return.
    return std::vector<uint8_t>(found->begin(), found->end());
}

std::vector<uint8_t> BuildResourceTable(std::span<const ResourceEntry> entries) {
    std::vector<uint8_t> out(ResourceTableMagic, ResourceTableMagic + 4);
    AppendU32(out, static_cast<uint32_t>(entries.size()));
    // Data begins right after the last entry. Two entries with 5 and 3 bytes of data give 8 + 2 *
    // 16 = 40 for the first offset and 45 for the second, and the table ends at 48.
    uint32_t offset = static_cast<uint32_t>(HeaderBytes + entries.size() * EntryBytes);
    for (const ResourceEntry& e : entries) {
        AppendU32(out, static_cast<uint32_t>(e.type));
        AppendU32(out, e.id);
        AppendU32(out, offset);
        AppendU32(out, static_cast<uint32_t>(e.data.size()));
        offset += static_cast<uint32_t>(e.data.size());
    }
    // The data has to follow in the same order as the entries, since the offsets were handed out
    // in that order.
    for (const ResourceEntry& e : entries) out.insert(out.end(), e.data.begin(), e.data.end());
    return out;
}

}  // namespace velmora::runtime
