// What Velmora1.ocx carries as a file: its four entry points and nothing
// else, its toolbox bitmap and its version data, read without loading it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "LibraryTestSupport.h"
#include "raster/ImageCodec.h"
#include <velmora1/runtime/LibraryResources.h>

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;
using runtime::ResourceType;

// Stream buffer iterators copy every byte, whitespace included. A file that cannot be opened gives
// an empty vector, so callers check the size or compare the content.
std::vector<uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds the value from the highest byte down, so the bytes 10 00 00 00 in hex give 16. The caller
// must make sure that at + bytes lies within b, and bytes may be at most 4.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return v;
}

TEST(LibraryFile, ExportsTheFourEntryPointsAndHidesEverythingElse) {
    LoadedLibrary ocx{VELMORA_OCX_PATH};
    ASSERT_NE(ocx.handle, nullptr) << dlerror();
    EXPECT_NE(ocx.Register, nullptr);
    EXPECT_NE(ocx.Unregister, nullptr);
    EXPECT_NE(ocx.GetClassObject, nullptr);
    EXPECT_NE(ocx.CanUnloadNow, nullptr);
    // The runtime's service and the control's constructor are inside, but private.
    for (const char* hidden : {"_ZN7velmora7runtime14RegisterServerERKNS0_19LibraryRegistrationE",
                               "_ZN7velmora12ctlScrollbarC1ERKNS_4host11ControlSiteE",
                               "_ZN7velmora7library12RegistrationEv"})
        EXPECT_EQ(dlsym(ocx.handle, hidden), nullptr) << hidden;
}

TEST(LibraryFile, HasExactlyTheNameHostsLookFor) {
    EXPECT_EQ(fs::path(VELMORA_OCX_PATH).filename(), "Velmora1.ocx");
}

TEST(LibraryFile, CarriesTheToolboxBitmapAsResource30000) {
    const auto bitmap = runtime::ReadLibraryResource(VELMORA_OCX_PATH, ResourceType::Bitmap, 30000);
    ASSERT_TRUE(bitmap.has_value());
    // Must come before the fixed offsets below are read; the furthest of them ends at byte 29.
    ASSERT_GE(bitmap->size(), 54u);
    EXPECT_EQ((*bitmap)[0], 'B');
    EXPECT_EQ((*bitmap)[1], 'M');
    EXPECT_EQ(Le(*bitmap, 18, 4), 16u) << "width";
    EXPECT_EQ(Le(*bitmap, 22, 4), 15u) << "height";
    EXPECT_EQ(Le(*bitmap, 28, 2), 24u) << "bits per pixel";
    EXPECT_EQ(*bitmap, ReadBytes(fs::path(VELMORA_SOURCE_DIR) / "resources" / "toolbox.bmp"));

    const raster::PixelImage image = raster::DecodeImage(*bitmap);
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 15);

    // A neighbouring id must find nothing, so the lookup goes by the exact id and not just by the
    // type.
    EXPECT_FALSE(runtime::ReadLibraryResource(VELMORA_OCX_PATH, ResourceType::Bitmap, 30001).has_value());
}

TEST(LibraryFile, VersionDataSaysVersion1AndThatTheFileRegistersItself) {
    const auto data = runtime::ReadLibraryResource(VELMORA_OCX_PATH, ResourceType::Version, runtime::VersionResourceId);
    ASSERT_TRUE(data.has_value());
    const auto version = nlohmann::json::parse(data->begin(), data->end());
    EXPECT_EQ(version["FileVersion"], "1.0.0.0");
    EXPECT_EQ(version["ProductVersion"], "1.0.0.0");
    EXPECT_EQ(version["OriginalFilename"], "Velmora1.ocx");
    // By Windows convention the presence of this key, not its text, marks a file as able to
    // register itself.
    ASSERT_TRUE(version.contains("OLESelfRegister"));
    EXPECT_EQ(version["OLESelfRegister"], "");
}

// Form designers read the bitmap from whatever file a registry names; a
// damaged or foreign file yields no resource, never a read past its end.
TEST(LibraryFile, DamagedOrForeignFilesYieldNoResources) {
    ScratchFolder scratch;
    const std::vector<uint8_t> whole = ReadBytes(VELMORA_OCX_PATH);
    // Makes sure that each cut below really shortens the file and that the patched header bytes
    // exist.
    ASSERT_GT(whole.size(), 4096u);
    // The cuts run from an empty file to one that lacks only its last byte. 63 and 64 lie on
    // either side of the end of a 64-bit ELF header, which is 64 bytes long.
    const size_t cuts[] = {0, 3, 63, 64, 1000, whole.size() / 2, whole.size() - 1};
    for (size_t cut : cuts) {
        const fs::path damaged = scratch.Path() / ("cut-" + std::to_string(cut));
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the table is read.
        std::ofstream(damaged, std::ios::binary).write(reinterpret_cast<const char*>(whole.data()), cut);
        EXPECT_FALSE(runtime::ReadResourceTable(damaged).has_value()) << "cut at " << cut;
    }
    // Section headers said to lie far beyond the end of the file.
    std::vector<uint8_t> bent = whole;
    // All eight bytes set give the largest 64-bit offset, where adding any size wraps around to a
    // small number. A bounds check that adds first would be fooled by it.
    for (int i = 0; i < 8; ++i) bent[0x28 + i] = 0xFF;  // e_shoff
    const fs::path bentFile = scratch.Path() / "bent";
    std::ofstream(bentFile, std::ios::binary).write(reinterpret_cast<const char*>(bent.data()), bent.size());
    EXPECT_FALSE(runtime::ReadResourceTable(bentFile).has_value());

    // A real file of another format, then a path where no file exists: both give an empty result,
    // not an exception.
    EXPECT_FALSE(runtime::ReadResourceTable(fs::path(VELMORA_SOURCE_DIR) / "resources" / "toolbox.bmp"));
    EXPECT_FALSE(runtime::ReadResourceTable(scratch.Path() / "missing.ocx"));
}

TEST(ResourceTable, FindsEachEntryAndRefusesEntriesThatPointOutside) {
    const runtime::ResourceEntry entries[] = {{ResourceType::Bitmap, 30000, {1, 2, 3}},
                                              {ResourceType::Version, 1, {4, 5}}};
    std::vector<uint8_t> table = runtime::BuildResourceTable(entries);

    auto bitmap = runtime::FindResource(table, ResourceType::Bitmap, 30000);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(std::vector<uint8_t>(bitmap->begin(), bitmap->end()), (std::vector<uint8_t>{1, 2, 3}));
    auto version = runtime::FindResource(table, ResourceType::Version, 1);
    ASSERT_TRUE(version);
    EXPECT_EQ(std::vector<uint8_t>(version->begin(), version->end()), (std::vector<uint8_t>{4, 5}));
    // Type and id must match together: 30000 exists, but only as a bitmap.
    EXPECT_FALSE(runtime::FindResource(table, ResourceType::Version, 30000));

    // Each case overwrites one byte. The values are large enough to leave this tiny table, which
    // carries five payload bytes: 0xF0, for one, makes the first offset at least 240.
    struct Damage {
        size_t at;
        uint8_t value;
        const char* what;
    } damages[] = {
        {0, 'X', "magic"},
        {4, 0xFF, "count beyond the table"},
        {8 + 8, 0xF0, "first offset beyond the table"},
        {8 + 12, 0xFE, "first size beyond the table"},
    };
    for (const Damage& d : damages) {
        // A fresh copy for each case, so that every refusal comes from its own damaged byte alone.
        std::vector<uint8_t> bad = table;
        bad[d.at] = d.value;
        EXPECT_FALSE(runtime::FindResource(bad, ResourceType::Bitmap, 30000)) << d.what;
    }
    // Dropping the final byte leaves the version entry, listed last, claiming more data than the
    // table still holds.
    EXPECT_FALSE(runtime::FindResource(std::span(table).first(table.size() - 1), ResourceType::Version, 1))
        << "last entry cut short";
}

}  // namespace
}  // namespace velmora::testing
