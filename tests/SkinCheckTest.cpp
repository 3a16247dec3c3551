// velmora-skin check: what it finds to mend in a skin folder with one fault
// each, that the shipped skins have nothing to mend, and the exit status a
// script reads.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "programs/skin/SkinCheck.h"
#include "raster/ImageCodec.h"
#include "support/ScratchFolder.h"

namespace velmora::testing {

namespace {

namespace fs = std::filesystem;
using skintool::CheckReport;
using skintool::CheckSkin;

// The picture is one flat colour because the checks here turn on file names and sizes, not on what
// is drawn. Height follows width, so the across-the-bar measure is w for a vertical part and h for
// a horizontal one.
void Picture(const fs::path& file, int w, int h) {
    raster::WriteFileBytes(file.string(), raster::EncodePng(raster::PixelImage(w, h, 0xFF4466AAu)));
}

// The bytes go out exactly as given, with nothing parsed on the way, so a test can also plant a
// manifest that is not JSON.
void Text(const fs::path& file, const std::string& text) {
    raster::WriteFileBytes(file.string(), std::vector<uint8_t>(text.begin(), text.end()));
}

// fs::remove returns false for a file that is not there and does not throw, so a misspelt name
// passes here unnoticed and shows only when the expected finding fails to appear.
void Remove(const fs::path& folder, std::initializer_list<const char*> names) {
    for (const char* name : names) fs::remove(folder / name);
}

// Every picture, at the sizes a 17-pixel bar shows whole.
void CompleteSkin(const fs::path& folder) {
    // Each look gets four arrows and two thumbs, 18 pictures in all, and the track tile makes 19.
    // The sizes matter to the expected texts below: two 16 px arrows leave 120 - 32 = 88 px of
    // track on a bar 120 px long, and a 30 px thumb fits into that.
    for (const char* look : {"normal", "hover", "down"}) {
        for (const char* arrow : {"up", "down", "left", "right"}) Picture(folder / (std::string(arrow) + "-" + look + ".png"), 16, 16);
        Picture(folder / (std::string("thumb-") + look + ".png"), 17, 30);
        Picture(folder / (std::string("hthumb-") + look + ".png"), 30, 17);
    }
    Picture(folder / "track-tile.png", 10, 10);
}

// Takes away all nine horizontal pictures, three parts in three looks. Removing only some of them
// is a different case, a missing part or look, which has findings of its own.
void RemoveHorizontal(const fs::path& folder) {
    for (const char* part : {"left", "right", "hthumb"})
        for (const char* look : {"normal", "hover", "down"}) fs::remove(folder / (std::string(part) + "-" + look + ".png"));
}

// The subject must match exactly and the fragment may stand anywhere in the finding's text. That
// is how "thumb-normal.png" and "thumb-normal.png (turned)" stay apart.
struct Expected {
    std::string subject;
    std::string fragment;  // part of what is said
};

// The fault starts from a complete skin, so whatever is reported comes from that one change. An
// empty toMend states that the change is allowed.
struct FaultCase {
    const char* name;
    std::function<void(const fs::path&)> fault;  // applied to a complete skin
    std::vector<Expected> toMend;                // exactly these, in any order
};

// The table is built on the first call and then kept, so the suite can take its size at
// registration and each test can hold a reference into it. A new entry becomes a test of its own
// without any other change.
const std::vector<FaultCase>& FaultCases() {
    static const std::vector<FaultCase> cases = {
        {"a complete skin", [](const fs::path&) {}, {}},
        {"a vertical thumb wider than the bar",
         [](const fs::path& f) {
             // All three looks are widened together. Widening one alone would add findings about a
             // look that changes size, as the arrow case below shows.
             for (const char* look : {"normal", "hover", "down"}) Picture(f / (std::string("thumb-") + look + ".png"), 24, 30);
         },
         {{"thumb-normal.png", "24 px across the bar, wider than a bar 17 px thick: 7 px are cut off"},
          {"thumb-hover.png", "7 px are cut off"},
          {"thumb-down.png", "7 px are cut off"}}},
        {"a horizontal arrow taller than the bar",
         [](const fs::path& f) { Picture(f / "right-normal.png", 16, 20); },
         {{"right-normal.png", "20 px across the bar, taller than a bar 17 px thick: 3 px are cut off"},
          {"right-hover.png", "changes size when hovered"},
          {"right-down.png", "changes size when pressed"}}},
        {"a thumb longer than the track",
         [](const fs::path& f) {
             // The length is reported once, for the normal picture, though all three looks are 100
             // px long. The bar needs 100 + 10 px of track and two 16 px arrows, 142 px in all.
             // The horizontal thumb is still 30 px long and adds nothing.
             for (const char* look : {"normal", "hover", "down"}) Picture(f / (std::string("thumb-") + look + ".png"), 17, 100);
         },
         {{"thumb-normal.png", "the thumb is 100 px long and the track of a bar 120 px long is 88 px: with 10 px it "
                               "keeps free, the bar lengthens itself to 142 px"}}},
        {"a hover look missing",
         [](const fs::path& f) { Remove(f, {"up-hover.png"}); },
         {{"up arrow", "no up-hover picture: the hovered look is the normal picture"}}},
        {"a pressed look missing",
         [](const fs::path& f) { Remove(f, {"hthumb-down.png"}); },
         {{"horizontal thumb", "no hthumb-down picture: the pressed look is the normal picture"}}},
        {"hover and pressed without a normal picture",
         [](const fs::path& f) { Remove(f, {"down-normal.png"}); },
         {{"down arrow", "hover or pressed pictures without down-normal: the part is drawn as a bevel"}}},
        {"a look of another size than the normal one",
         [](const fs::path& f) { Picture(f / "up-hover.png", 16, 20); },
         {{"up-hover.png", "16 x 20, the normal picture 16 x 16: the up arrow changes size when hovered"}}},
        {"no horizontal set, and turning it switched off",
         [](const fs::path& f) {
             // Both steps are needed: without the manifest the vertical pictures would be turned
             // to stand in, and the next case shows that this gives nothing to mend.
             RemoveHorizontal(f);
             Text(f / "skin.json", R"({"rotateToHorizontal": false})");
         },
         {{"horizontal set", "no horizontal picture: a horizontal bar is drawn with bevels"}}},
        {"no horizontal set, turned from the vertical one", [](const fs::path& f) { RemoveHorizontal(f); }, {}},
        {"a turned thumb longer than the track",
         [](const fs::path& f) {
             // With the horizontal set gone the long vertical thumb serves both bars, so the same
             // 142 px is reported twice, the second time under the turned name.
             RemoveHorizontal(f);
             for (const char* look : {"normal", "hover", "down"}) Picture(f / (std::string("thumb-") + look + ".png"), 17, 100);
         },
         {{"thumb-normal.png", "the bar lengthens itself to 142 px"},
          {"thumb-normal.png (turned)", "the bar lengthens itself to 142 px"}}},
        {"one part of the horizontal set missing",
         [](const fs::path& f) { Remove(f, {"right-normal.png", "right-hover.png", "right-down.png"}); },
         {{"right arrow", "no picture: drawn as a bevel while the other horizontal parts have pictures"}}},
        {"misnamed files",
         [](const fs::path& f) {
             // These are extra files beside a complete set, so no part is missing and the names
             // are the only findings.
             Picture(f / "Thumb-Normal.png", 17, 30);
             Picture(f / "up-pressed.png", 16, 16);
         },
         {{"Thumb-Normal.png", "names are lower case: thumb-normal.png"},
          {"up-pressed.png", "the pressed look is \"-down\": up-down.png"}}},
        {"a manifest key that is not one",
         [](const fs::path& f) { Text(f / "skin.json", R"({"name": "X", "rotate": false})"); },
         {{"skin.json", "\"rotate\" is not a key of the manifest"}}},
    };
    return cases;
}

// The parameter is an index into FaultCases(), not the case itself, so the generator below is a
// plain range of numbers.
class SkinCheckFaults : public ::testing::TestWithParam<size_t> {};

// Failed expectations print this whole report, which shows the findings that came instead of the
// expected one.
std::string Said(const CheckReport& report) { return skintool::FormatReport(report); }

}  // namespace

TEST_P(SkinCheckFaults, NamesEachFaultAndNothingElse) {
    const FaultCase& c = FaultCases()[GetParam()];
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    CompleteSkin(folder.Path());
    c.fault(folder.Path());
    // The empty options leave the bar at its defaults, which the expected texts give as 17 px
    // thick and 120 px long.
    const CheckReport report = CheckSkin(folder.Path().string(), {});
    // Equal counts rule out extra findings, since the loop below only looks for the expected ones.
    // It stops here on a mismatch, with the full report.
    ASSERT_EQ(report.toMend.size(), c.toMend.size()) << Said(report);
    for (const Expected& expected : c.toMend) {
        bool found = false;
        for (const skintool::Finding& finding : report.toMend)
            found = found || (finding.subject == expected.subject && finding.what.find(expected.fragment) != std::string::npos);
        EXPECT_TRUE(found) << expected.subject << ": " << expected.fragment << "\nin\n" << Said(report);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, SkinCheckFaults, ::testing::Range<size_t>(0, FaultCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, and no name twice. "a hover look missing" becomes
                             // a_hover_look_missing, so two case names must differ in more than
                             // punctuation.
                             std::string name = FaultCases()[info.param].name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(SkinCheck, ListsEveryFileWithWhatTheBarTakesItFor) {
    ScratchFolder folder;
    CompleteSkin(folder.Path());
    RemoveHorizontal(folder.Path());
    Text(folder.File("notes.txt"), "by hand");
    Text(folder.File("skin.json"), R"({"name": "Listed", "files": {"track-tile": "tiles/t.png"}})");
    // With the default file gone, the track tile can come only from the path in the manifest,
    // which lies in a subfolder.
    fs::remove(folder.File("track-tile.png"));
    fs::create_directories(folder.Path() / "tiles");
    Picture(folder.Path() / "tiles" / "t.png", 8, 4);
    const CheckReport report = CheckSkin(folder.Path().string(), {});
    const std::string said = Said(report);
    // The padding and line ends are part of the match, so the column layout is tested too, though
    // the order of the lines is not. The missing horizontal set is a note here, and the report
    // still ends with nothing to mend.
    for (const char* line : {"skin \"Listed\"\n", "  up-normal.png     up arrow, normal, 16 x 16\n",
                             "  thumb-down.png    vertical thumb, pressed, 17 x 30\n",
                             "  notes.txt         not read by the bar\n", "  skin.json         the manifest\n",
                             "  tiles/            a folder: not part of this skin\n",
                             "  tiles/t.png       track tile, 8 x 4\n",
                             "note: horizontal set: no horizontal picture: the vertical ones are turned",
                             "nothing to mend\n"})
        EXPECT_NE(said.find(line), std::string::npos) << line << "\nin\n" << said;
}

TEST(SkinCheck, TheShippedSkinsHaveNothingToMend) {
    const fs::path skins = fs::path(VELMORA_SOURCE_DIR) / "resources" / "skins";
    int gallery = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(skins)) {
        if (!entry.is_directory()) continue;
        ++gallery;
        const CheckReport report = CheckSkin(entry.path().string(), {});
        EXPECT_TRUE(report.toMend.empty()) << Said(report);
    }
    // Without this count the loop would pass on a folder that holds no skins at all.
    EXPECT_GE(gallery, 3) << "the gallery is the folders of resources/skins";
    // The parent folder is checked as a skin in its own right, besides the folders in it.
    const CheckReport demo = CheckSkin(skins.string(), {});
    EXPECT_TRUE(demo.toMend.empty()) << Said(demo);
}

// ---- the program ---------------------------------------------------------

namespace {

// A status of -1 means that the program could not be started or did not exit by itself, which none
// of the expected 0, 1 and 2 can be mistaken for.
struct ToolRun {
    int status = -1;
    std::string out;
};

// The arguments reach the shell unquoted, so a path among them must hold no spaces or shell
// characters. Error output is merged into out, which lets one search cover reports, usage and
// errors alike.
ToolRun RunTool(const std::string& args) {
    ToolRun run;
    FILE* pipe = ::popen((std::string(VELMORA_SKIN_EXE) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    // Reads until the program closes its output, before pclose waits for it.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace

TEST(SkinCheckProgram, ExitsZeroOneOrTwoForNothingSomethingOrAFolderItCannotRead) {
    ScratchFolder folder;
    const fs::path good = folder.Path() / "good", faulty = folder.Path() / "faulty", manifest = folder.Path() / "manifest";
    for (const fs::path& f : {good, faulty, manifest}) {
        fs::create_directories(f);
        CompleteSkin(f);
    }
    Remove(faulty, {"up-hover.png"});
    // The pictures in this folder are complete, so the exit status of 2 comes from the manifest
    // alone.
    Text(manifest / "skin.json", "{not json");
    // The good skin fails once the bar changes: at length 60 its 30 px thumb needs 30 + 10 + 32 =
    // 72 px. At thickness 12 a 16 px arrow loses 4 px.
    const struct {
        std::string args;
        int status;
        const char* said;
    } cases[] = {
        {"check " + good.string(), 0, "nothing to mend"},
        {"check " + faulty.string(), 1, "mend: up arrow: no up-hover picture"},
        {"check " + faulty.string() + " --thickness 12", 1, "4 px are cut off"},
        {"check " + good.string() + " --length 60", 1, "the bar lengthens itself to 72 px"},
        {"check " + (good / "up-normal.png").string(), 2, "not a folder"},
        {"check " + (folder.Path() / "missing").string(), 2, "Path not found"},
        {"check " + manifest.string(), 2, "Invalid skin manifest"},
        {"check " + good.string() + " --thickness x", 2, "--thickness takes a whole number"},
        {"check", 2, "usage:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
    }
}

TEST(SkinCheckProgram, SheetWritesAPictureOfEveryFolderGiven) {
    ScratchFolder folder;
    const fs::path skin = folder.Path() / "skin";
    fs::create_directories(skin);
    CompleteSkin(skin);
    const std::string one = folder.File("one.png"), two = folder.File("two.png");
    // The output file is the last path, after one or more skin folders. Both runs must succeed
    // before their pictures can be decoded.
    ASSERT_EQ(RunTool("sheet " + skin.string() + " " + one).status, 0);
    ASSERT_EQ(RunTool("sheet " + skin.string() + " " + skin.string() + " " + two + " --scale 2").status, 0);
    const raster::PixelImage single = raster::DecodeImage(raster::ReadFileBytes(one));
    const raster::PixelImage doubled = raster::DecodeImage(raster::ReadFileBytes(two));
    // Two sheets one above the other with a rule between, each pixel 2 x 2.
    EXPECT_EQ(doubled.width, 2 * single.width);
    // The rule is one pixel high before scaling: for a single sheet 100 px high this gives 2 *
    // (200 + 1) = 402.
    EXPECT_EQ(doubled.height, 2 * (2 * single.height + 1));
    EXPECT_EQ(RunTool("sheet " + (folder.Path() / "missing").string() + " " + one).status, 2);
}

}  // namespace velmora::testing
