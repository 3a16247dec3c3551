// Velmora1.ocx registering itself in the host runtime's registry file, as an
// installer or a form designer loading it by path does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "LibraryTestSupport.h"
#include "core/Automation.h"
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include "forms/MemoryPropertyBag.h"
#include <velmora1/runtime/RegisteredClass.h>
#include <velmora1/runtime/Registry.h>
#include <velmora1/runtime/ResultCodes.h>

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using runtime::S_OK;
using runtime::SELFREG_E_CLASS;

const std::string Clsid(automation::ClassGuid);
const std::string LibId(automation::LibraryGuid);
const std::string DefaultIid(automation::DefaultInterfaceGuid);
const std::string EventIid(automation::EventInterfaceGuid);

// Binary mode keeps the bytes exact, so tests can compare a registry before and after a call. A
// file that cannot be opened reads as an empty string, not as an error.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// text is on disk before the library opens the file. The parent folder must already exist.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string EmptyRegistryText() { return runtime::EmptyRegistry().dump(); }

// Member order matters: the folder exists and the variable points into it before the library is
// loaded. Teardown runs backwards, so the library goes first, then the variable is put back, then
// the folder is deleted.
class SelfRegistration : public ::testing::Test {
protected:
    ScratchFolder scratch;
    // Only the path is made here, so each test starts without a registry file.
    fs::path registry = scratch.Path() / "registry.json";
    ScopedEnv setting{runtime::RegistryVariable, registry.string()};
    LoadedLibrary ocx{VELMORA_OCX_PATH};

    // Parses the file afresh on each call, so a result goes stale once the library or the test
    // writes again. A missing or malformed file throws, which fails the test.
    json Registry() { return json::parse(ReadText(registry)); }
};

TEST_F(SelfRegistration, RecordsTheControlClassItsProgIdInterfacesAndTypeLibrary) {
    ASSERT_NE(ocx.Register, nullptr) << dlerror();
    ASSERT_EQ(ocx.Register(), S_OK);

    const json r = Registry();
    // Indexing a const json with an absent key is undefined rather than an insertion, so the class
    // must be known to be there before its fields are read.
    ASSERT_TRUE(r["classes"].contains(Clsid)) << r.dump(2);
    const json& cls = r["classes"][Clsid];
    // The library is expected to record its path with symbolic links and relative parts resolved,
    // whatever form the build passed in.
    const std::string server = fs::canonical(VELMORA_OCX_PATH).string();
    EXPECT_EQ(cls["name"], "ctlScrollbar");
    EXPECT_EQ(cls["progId"], "Velmora1.ctlScrollbar");
    EXPECT_EQ(cls["server"], server);
    EXPECT_EQ(cls["threadingModel"], "Apartment");
    EXPECT_EQ(cls["miscStatus"], 0x20191);
    EXPECT_EQ(cls["toolboxBitmap"]["file"], server);
    EXPECT_EQ(cls["toolboxBitmap"]["resource"], 30000);
    EXPECT_EQ(cls["typeLib"], LibId);
    EXPECT_EQ(cls["version"], "1.0");
    EXPECT_EQ(cls["defaultInterface"], DefaultIid);
    EXPECT_EQ(cls["eventInterface"], EventIid);

    EXPECT_EQ(r["progIds"]["Velmora1.ctlScrollbar"], Clsid);
    EXPECT_EQ(r["typeLibs"][LibId]["name"], "Velmora1");
    EXPECT_EQ(r["typeLibs"][LibId]["version"], "1.0");
    EXPECT_EQ(r["typeLibs"][LibId]["path"], server);
    // The two names differ by a single underscore: one for the default interface, two for the
    // event interface.
    EXPECT_EQ(r["interfaces"][DefaultIid]["name"], "_ctlScrollbar");
    EXPECT_EQ(r["interfaces"][EventIid]["name"], "__ctlScrollbar");
}

TEST_F(SelfRegistration, UnregisterRemovesEverythingRegisterRecorded) {
    ASSERT_EQ(ocx.Register(), S_OK);
    ASSERT_EQ(ocx.Unregister(), S_OK);

    const json r = Registry();
    EXPECT_EQ(r["format"], "velmora-registry");
    for (const char* section : {"classes", "progIds", "typeLibs", "interfaces"})
        EXPECT_TRUE(r[section].empty()) << section << ": " << r[section].dump();
}

TEST_F(SelfRegistration, RegisteringTwiceLeavesOneEntry) {
    ASSERT_EQ(ocx.Register(), S_OK);
    const std::string once = ReadText(registry);
    ASSERT_EQ(ocx.Register(), S_OK);
    // Comparing the whole text also catches reordered or reformatted content, which counting
    // entries would miss.
    EXPECT_EQ(ReadText(registry), once);
}

TEST_F(SelfRegistration, KeepsTheEntriesOfOtherLibraries) {
    json other = runtime::EmptyRegistry();
    other["classes"]["{11111111-2222-3333-4444-555555555555}"] = {{"progId", "Other.Thing"}, {"server", "/opt/other.ocx"}};
    other["progIds"]["Other.Thing"] = "{11111111-2222-3333-4444-555555555555}";
    // A ProgID another class has taken over is not removed with ours.
    WriteText(registry, other.dump());

    ASSERT_EQ(ocx.Register(), S_OK);
    json r = Registry();
    EXPECT_EQ(r["classes"].size(), 2u);
    // Points our ProgID at a foreign class, so Unregister has to look at the entry's value, not
    // just its name, before removing it.
    r["progIds"]["Velmora1.ctlScrollbar"] = "{99999999-2222-3333-4444-555555555555}";
    WriteText(registry, r.dump());

    ASSERT_EQ(ocx.Unregister(), S_OK);
    r = Registry();
    EXPECT_EQ(r["classes"].size(), 1u);
    EXPECT_EQ(r["classes"]["{11111111-2222-3333-4444-555555555555}"]["server"], "/opt/other.ocx");
    EXPECT_EQ(r["progIds"]["Other.Thing"], "{11111111-2222-3333-4444-555555555555}");
    EXPECT_EQ(r["progIds"]["Velmora1.ctlScrollbar"], "{99999999-2222-3333-4444-555555555555}");
}

TEST_F(SelfRegistration, UnregisteringWhatWasNeverRegisteredSucceedsWithoutCreatingARegistry) {
    EXPECT_EQ(ocx.Unregister(), S_OK);
    EXPECT_FALSE(fs::exists(registry));
}

// A registry the runtime cannot read is reported and never replaced: the
// entries of every other library in it would be lost.
TEST_F(SelfRegistration, ABrokenRegistryIsReportedAndLeftAsItWas) {
    // The cases run from text that does not parse to valid JSON of the wrong shape. Two are easily
    // missed: 1.0 equals 1 but is a floating-point number, and an ordinary parse silently keeps
    // the last of two equal keys.
    const std::string broken[] = {
        "{\"format\": \"velmora-registry\", \"version\": 1, \"classes\": {",  // cut short
        "[1, 2, 3]",                                                         // not a registry
        "{\"format\": \"something-else\"}",
        "{\"format\": \"velmora-registry\", \"version\": 2}",
        "{\"format\": \"velmora-registry\", \"version\": 1, \"classes\": []}",
        "{\"format\": \"velmora-registry\", \"version\": 4294967297}",  // 1 in its low 32 bits
        "{\"format\": \"velmora-registry\", \"version\": 1.0}",
        "{\"format\": \"velmora-registry\", \"version\": 1, \"version\": 1}",
        // Nested 100 000 deep in 200 kB: read or written back by recursion,
        // it would overflow the stack.
        "{\"format\": \"velmora-registry\", \"version\": 1, \"x\": " + std::string(100000, '[') +
            std::string(100000, ']') + "}",
    };
    for (const std::string& text : broken) {
        WriteText(registry, text);
        // The last case is over 200,000 characters long, so failure messages quote only the start.
        const std::string shown = text.substr(0, 80);
        EXPECT_EQ(ocx.Register(), SELFREG_E_CLASS) << shown;
        EXPECT_EQ(ocx.Unregister(), SELFREG_E_CLASS) << shown;
        // A plain comparison inside EXPECT_TRUE keeps a failure from printing both full texts.
        // Done after both calls, it covers Register and Unregister alike.
        EXPECT_TRUE(ReadText(registry) == text) << shown;
    }
}

// The reason a registry cannot be read is the real one.
TEST_F(SelfRegistration, ARegistryThatIsAFolderIsReportedAsAFolder) {
    fs::create_directory(registry);
    EXPECT_EQ(ocx.Register(), SELFREG_E_CLASS);
    try {
        // The entry points return only a code, so the runtime is called directly to get at the
        // message.
        runtime::LoadRegistry(registry);
        ADD_FAILURE() << "a folder was read as a registry";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("it is a folder"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_directory(registry));
}

// A registry kept elsewhere behind a symbolic link is updated where it is:
// the link stays, and the class is found through it.
TEST_F(SelfRegistration, ASymlinkedRegistryIsWrittenThroughToItsTarget) {
    const fs::path real = scratch.Path() / "kept" / "real.json";
    fs::create_directories(real.parent_path());
    WriteText(real, EmptyRegistryText());
    fs::create_symlink(real, registry);
    ASSERT_EQ(ocx.Register(), S_OK);
    // Saving by renaming a new file over this path would turn the link into an ordinary file; this
    // check would catch that.
    EXPECT_TRUE(fs::is_symlink(registry));
    EXPECT_TRUE(json::parse(ReadText(real))["classes"].contains(Clsid));
    EXPECT_EQ(runtime::RegisteredClass::Open("Velmora1.ctlScrollbar", registry)->Clsid(), Clsid);
    ASSERT_EQ(ocx.Unregister(), S_OK);
    EXPECT_TRUE(fs::is_symlink(registry));
    EXPECT_FALSE(json::parse(ReadText(real))["classes"].contains(Clsid));
}

TEST_F(SelfRegistration, AnUnwritableRegistryFolderIsReported) {
    // Root may write anywhere; a registry "folder" that is a file stops everyone.
    WriteText(scratch.Path() / "plain-file", "x");
    // Hides the fixture's setting until the test ends. The library is already loaded by now, so
    // the test relies on the variable being read at each call.
    ScopedEnv blocked(runtime::RegistryVariable, (scratch.Path() / "plain-file" / "registry.json").string());
    EXPECT_EQ(ocx.Register(), SELFREG_E_CLASS);
}

TEST_F(SelfRegistration, WithoutTheSettingTheRegistryIsUnderTheUsersDataFolder) {
    ScopedEnv noSetting(runtime::RegistryVariable, std::nullopt);
    // With the setting gone, this keeps Register away from the real registry of whoever runs the
    // tests.
    ScopedEnv data("XDG_DATA_HOME", scratch.Path().string());
    ASSERT_EQ(ocx.Register(), S_OK);
    const fs::path expected = scratch.Path() / "velmora1" / "registry.json";
    ASSERT_TRUE(fs::exists(expected));
    EXPECT_TRUE(json::parse(ReadText(expected))["classes"].contains(Clsid));
    EXPECT_EQ(ocx.Unregister(), S_OK);
}

TEST_F(SelfRegistration, AHostFindsTheClassByItsProgIdAndCreatesItFromTheRegisteredLibrary) {
    ASSERT_EQ(ocx.Register(), S_OK);
    {
        // The inner block destroys the control, site and class before Unregister runs and before
        // the fixture asks the library whether it can be unloaded.
        auto cls = runtime::RegisteredClass::Open("Velmora1.ctlScrollbar", registry);
        EXPECT_EQ(cls->Clsid(), Clsid);
        EXPECT_EQ(cls->Server(), fs::canonical(VELMORA_OCX_PATH).string());

        headless::Desktop desktop;
        headless::HeadlessSite site(desktop, cls->Design());
        auto control = cls->CreateInstance(site.Site());
        site.Attach(control.get());
        control->Initialize();
        control->InitProperties();
        control->Show();
        // Defaults are written too, so the count below covers every property the control saves,
        // not just changed ones.
        headless::MemoryPropertyBag bag(/*omitDefaults=*/false);
        control->WriteProperties(bag);
        EXPECT_EQ(bag.Entries().size(), 23u);
        // The site was given a bare pointer and outlives the control, which is declared later and
        // destroyed first, so it must let go here.
        site.Attach(nullptr);
    }
    ASSERT_EQ(ocx.Unregister(), S_OK);
    // Open takes a ProgID or a class ID, and after unregistering neither may resolve.
    EXPECT_THROW(runtime::RegisteredClass::Open("Velmora1.ctlScrollbar", registry), std::runtime_error);
    EXPECT_THROW(runtime::RegisteredClass::Open(Clsid, registry), std::runtime_error);
}

TEST(RegistryLocation, FollowsTheSettingThenTheDataFolderThenHome) {
    // An empty setting counts as none, and a relative data folder is passed over: "relative/data"
    // with home "/home/a" gives a path under "/home/a/.local/share".
    struct Case {
        std::optional<std::string> setting, dataHome, home;
        std::string expected;
    } cases[] = {
        {"/etc/velmora/reg.json", "/data", "/home/a", "/etc/velmora/reg.json"},
        {"", "/data", "/home/a", "/data/velmora1/registry.json"},
        {std::nullopt, "/data", "/home/a", "/data/velmora1/registry.json"},
        {std::nullopt, "relative/data", "/home/a", "/home/a/.local/share/velmora1/registry.json"},
        {std::nullopt, std::nullopt, "/home/a", "/home/a/.local/share/velmora1/registry.json"},
    };
    for (const Case& c : cases) {
        // All three variables are set or cleared for each case, so the machine's own environment
        // cannot affect the result, and they are restored before the next case.
        ScopedEnv setting(runtime::RegistryVariable, c.setting);
        ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(runtime::RegistryLocation().string(), c.expected);
    }
}

}  // namespace
}  // namespace velmora::testing
