// What a bug report written with the scripted host can show: a host
// application's handlers inside the events, host calls that fail, how many
// repaints and calls a step made, and the program's paths, help and echo.
// Expected outputs follow from the control's rules; the geometry is that of
// a 17 x 251 bar: a 217-pixel track from row 17, a 17-pixel thumb, 200
// pixels of travel for the values 0 to 100, so one unit is two pixels.
#include <gtest/gtest.h>

#include <velmora1/Bar.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "script/ScriptHost.h"
#include "support/ScriptRun.h"
#include "script/SessionScript.h"
#include "script/ValueFormat.h"
#include "core/Automation.h"
#include <velmora1/host/HostError.h>
#include "hosts/headless/Desktop.h"
#include "raster/RasterPicture.h"
#include "raster/ImageCodec.h"
#include "raster/PixelImage.h"

namespace velmora::script {
namespace {

std::filesystem::path TempDir() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    auto dir = std::filesystem::temp_directory_path() / ("velmora-script-reporting-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A picture file of one colour.
std::string WritePicture(const std::filesystem::path& dir, const char* name, int w, int h, uint32_t rgb) {
    const std::string path = (dir / name).string();
    raster::WriteFileBytes(path, raster::EncodePng(raster::PixelImage(w, h, 0xFF000000u | rgb)));
    return path;
}

struct ScriptCase {
    const char* name;
    std::string script;
    const char* expected;
};

void ExpectOutput(const ScriptCase& c) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = RunScript(c.script);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, c.expected);
}

// ---- handlers ---------------------------------------------------------------

const ScriptCase HandlerCases[] = {
    {"a Change handler reads the value from before the step's repaint",
     "new 17 251\non Change get Value\nmove 8 242\npress\nwait 250\nrelease\nget Value\n",
     // Steps at the ticks of 100 and 200 ms and at the release.
     "event Change\n  Value = 0\nevent Change\n  Value = 1\nevent Change\n  Value = 2\nValue = 3\n"},
    {"a Scroll handler that assigns Value holds the thumb there during a drag",
     // The grab is 13 pixels into the thumb. The move to row 60 drags it 30
     // pixels, the assignment puts it back at 20 (Value 10); from there the
     // move to row 70 drags it 20 pixels, and the assignment again wins.
     "new 17 251\non Scroll let Value 10\nmove 8 30\npress\nmove 8 60\nshow ThumbPos\nmove 8 70\nrelease\n"
     "get Value\nshow ThumbPos\n",
     "event Scroll\n  changed Value\nThumbPos = 20\nevent Scroll\n  changed Value\nValue = 10\nThumbPos = 20\n"},
    {"several commands, a host error ends the handler and the control goes on",
     "new 17 251\non Change get Min ; let Max abc ; get Max\nmove 8 242\npress\nrelease\nget Value\n",
     "event Change\n  Min = 0\n  host error 13: Type mismatch: cannot convert String to Double\nValue = 1\n"},
    {"on with no commands removes the handler",
     "new 17 251\non Change get Value\nmove 8 242\npress\nrelease\non Change\npress\nrelease\n",
     "event Change\n  Value = 0\nevent Change\n"},
    // The release's step raises Change before the flag is cleared.
    {"handlers stay when a new control is placed",
     "on Change show UpPressed\nnew 17 251\nmove 8 8\npress\nrelease\n", "event Change\n  UpPressed = True\n"},
};

TEST(ScriptHandlers, RunInsideTheEventWithTheirOutputIndented) {
    for (const ScriptCase& c : HandlerCases) ExpectOutput(c);
}

TEST(ScriptHandlers, AHandlerThatRaisesEventsNestsItsOutputAndStopsAtTheDepthLimit) {
    // Waiting inside a Change of the held arrow lets the next tick fire
    // inside the handler: each level runs the handler again.
    const Outcome outcome = RunScript("new 17 251\non Change wait 100\nmove 8 242\npress\nwait 100\nget Value\n");
    EXPECT_EQ(outcome.status, 2);
    std::string expected;
    for (int depth = 0; depth <= MaxHandlerDepth; ++depth) expected += std::string(2 * depth, ' ') + "event Change\n";
    EXPECT_EQ(outcome.out, expected);
    EXPECT_EQ(outcome.err, "error: line 5: handlers raised events 9 deep; the Change handler was not run\n");
}

TEST(ScriptHandlers, ScriptErrorsInAHandler) {
    struct {
        const char* script;
        const char* out;
        const char* err;
    } cases[] = {
        // Found when the handler runs: the script stops after the command
        // that raised the event.
        {"new 17 251\non Change get Nonsense\nmove 8 242\npress\nrelease\nget Value\n", "event Change\n",
         "error: line 5: in the Change handler: unknown property 'Nonsense'\n"},
        // Found when the handler is set.
        {"new\non Change new 17 81\n", "", "error: line 2: a handler cannot run 'new'\n"},
        {"new\non Scroll get Value ; load form.json\n", "", "error: line 2: a handler cannot run 'load'\n"},
        {"new\non Click get Value\n", "", "error: line 2: unknown event 'Click' (Scroll or Change)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome outcome = RunScript(c.script);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, c.err);
    }
}

// ---- faults -----------------------------------------------------------------

class ScriptFaults : public ::testing::Test {
protected:
    std::filesystem::path dir = TempDir();
};

TEST_F(ScriptFaults, EachKindGivesTheControlsResult) {
    const std::string thumb = WritePicture(dir, "thumb.png", 17, 30, 0x3366CC);
    const std::string form = (dir / "form.json").string(), refused = (dir / "refused.json").string();
    const ScriptCase cases[] = {
        {"a refused change notification leaves the value stored, the thumb unplaced and nothing painted",
         // The assignment stops before it places the thumb, so the next
         // repaint derives the value from where the thumb still is.
         "new 17 251\nfail PropertyChanged\ncount repaints\nlet Value 30\nget Value\nshow ThumbPos\n"
         "count repaints\nlet Max 100\nget Value\n",
         "repaints 3\nhost error 5: Injected failure of Container.PropertyChanged\nValue = 30\nThumbPos = 0\n"
         "repaints 0\nchanged Max\nValue = 0\n"},
        {"a failed step is abandoned and the rest of the repaint runs",
         // The thumb is not moved, but Value is derived and the track painted.
         "new 17 251\nfail Picture2.SetTop\ncount repaints\nlet Value 30\nget Value\nshow Picture2\n"
         "count repaints Picture4.Line\n",
         "repaints 3\nchanged Value\nValue = 30\nPicture2 = 0 0 17 17\nrepaints 1\nPicture4.Line 2\n"},
        {"a refused bag write ends the save at that key and writes no file",
         // Max is the fifth key written: four writes, the refused one, no repaint.
         "new 17 251\ncount repaints\nfail WriteProperty.Max\nsave " + refused + "\ncount WriteProperty repaints\n",
         "repaints 3\nhost error 5: Injected failure of Bag.WriteProperty.Max\nWriteProperty 5\nrepaints 0\n"},
        {"a refused bag read ends the load: the keys before it are read, no Resize or Show follows",
         "new 17 251\nlet Max 50\nlet SmallChange 4\nsave " + form + "\nfail ReadProperty.SmallChange\nload " + form +
             " 17 30\nget Max\nget SmallChange\nshow Client\n",
         "changed Max\nchanged SmallChange\nhost error 5: Injected failure of Bag.ReadProperty.SmallChange\n"
         "Max = 50\nSmallChange = 0\nClient = 17 30\n"},
        {"a failed picture-size read keeps the part at its previous size for that repaint",
         "new 17 251\nlet ThumbButtonNormal " + thumb +
             "\nfail PictureSize 2\nlet UsePictureThumb True\nshow Picture2\nlet Max 100\nshow Picture2\n",
         "changed ThumbButtonNormal\nchanged UsePictureThumb\nPicture2 = 0 0 17 17\nchanged Max\n"
         "Picture2 = 0 0 17 30\n"},
        // The look's pressed and hover tests probe once each.
        {"a failed pointer read shows no hover, and the next probe does",
         "new 17 251\nfail GetCursorPos 2\nmove 8 8\nshow Tracking1\nmove 8 9\nshow Tracking1\n",
         "Tracking1 = Disabled\nTracking1 = Enabled\n"},
        {"no window found at the pointer shows no hover",
         "new 17 251\nfail WindowFromPoint 2\nmove 8 8\nshow Tracking1\n", "Tracking1 = Disabled\n"},
        {"a refused sizing keeps the surface's size",
         "new 17 251\nlet ThumbButtonNormal " + thumb +
             "\nfail Picture2.SetHeight\nlet UsePictureThumb True\nshow Picture2\n",
         "changed ThumbButtonNormal\nchanged UsePictureThumb\nPicture2 = 0 0 17 17\n"},
        {"a refused placing leaves the part where it was and lays out the rest from there",
         // The down arrow stays at the old far end, and the track reaches
         // to its top as before, not to the new length.
         "new 17 251\nfail Picture3.SetTop 999\nresize 17 300\nfail clear\nshow Picture3\nshow Picture4\n"
         "show Client\n",
         "Picture3 = 0 234 17 17\nPicture4 = 0 17 17 217\nClient = 17 300\n"},
        {"a refused clearing abandons the clearing step and the rest of the repaint runs",
         // The four clearings are one step: the first refused, the other
         // three are not made.
         "new 17 251\ncount repaints\nfail Cls\nlet Max 100\ncount repaints Cls Picture4.Line DrawEdge\n",
         "repaints 3\nchanged Max\nrepaints 1\nCls 1\nPicture4.Line 2\nDrawEdge 3\n"},
        {"a refused lengthening leaves the control short",
         "new 17 251\nfail Container.SetHeight\nresize 17 40\nshow Client\n",
         "host error 5: Injected failure of Container.SetHeight\nClient = 17 40\n"},
        {"a count fails that many calls; fail clear ends a fail before its count is used",
         "new\nfail PropertyChanged 2\nlet Min 1\nlet Min 2\nlet Min 3\nfail PropertyChanged 5\nfail clear\n"
         "let Min 4\n",
         "host error 5: Injected failure of Container.PropertyChanged\n"
         "host error 5: Injected failure of Container.PropertyChanged\nchanged Min\nchanged Min\n"},
        {"a fail armed before new carries over to the new control",
         "fail PropertyChanged\nnew 17 251\nlet Min 1\nget Min\n",
         "host error 5: Injected failure of Container.PropertyChanged\nMin = 1\n"},
    };
    for (const ScriptCase& c : cases) ExpectOutput(c);
    EXPECT_FALSE(std::filesystem::exists(refused));
}

TEST_F(ScriptFaults, APaintingFaultLeavesJustThatMarkOffThePicture) {
    const std::string thumb = WritePicture(dir, "thumb.png", 17, 30, 0x3366CC);
    const std::string pictureThumb = "let ThumbButtonNormal " + thumb + "\nlet UsePictureThumb True\n";
    // Each script runs with and without the fault armed before its last
    // steps; one pixel shows the difference. The up arrow's raised bevel has
    // its inner highlight at (1, 1) and its glyph's black lines around row 7;
    // the track's shadow line runs down its first column; the thumb lies at
    // the top of the track, from row 17.
    struct {
        const char* name;
        std::string before;
        const char* fault;
        std::string after;
        int x, y;
        uint32_t painted;  // without the fault
    } cases[] = {
        {"the bevel", "", "DrawEdge", "let Max 100\n", 1, 1, 0xFFFFFF},
        {"the arrow's lines", "", "Picture1.Line", "let Max 100\n", 8, 7, 0x000000},
        {"the track's lines", "", "Picture4.Line", "let Max 100\n", 0, 100, 0x808080},
        {"the track colour (red)", "", "Picture4.SetBackColor", "let TrackColor 0xFF\n", 8, 100, 0xFF0000},
        {"the thumb's picture", "let ThumbButtonNormal " + thumb + "\n", "PaintPicture", "let UsePictureThumb True\n",
         8, 27, 0x3366CC},
        // Without the clearing, the picture stays inside the bevel.
        {"the clearing of the thumb", pictureThumb, "Picture2.Cls", "let UsePictureThumb False\n", 8, 25, 0xD4D0C8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shot = (dir / "shot.png").string();
        uint32_t pixel[2] = {};
        for (int faulted = 0; faulted < 2; ++faulted) {
            const std::string fail = faulted ? std::string("fail ") + c.fault + " 999\n" : "";
            const Outcome outcome = RunScript("new 17 251\n" + c.before + fail + c.after + "shot " + shot + "\n");
            ASSERT_EQ(outcome.status, 0) << outcome.err;
            pixel[faulted] = raster::DecodeImage(raster::ReadFileBytes(shot)).At(c.x, c.y) & 0xFFFFFF;
        }
        EXPECT_EQ(pixel[0], c.painted);
        EXPECT_NE(pixel[1], c.painted);
    }
}

TEST(ScriptFaultErrors, BadNamesAndCountsAreScriptErrors) {
    const struct {
        const char* line;
        const char* err;
    } cases[] = {
        {"fail Paint", "unknown host call 'Paint' ('help' lists them)"},
        {"fail Picture5.Cls", "unknown host call 'Picture5.Cls' ('help' lists them)"},
        {"fail Picture1.PropertyChanged", "unknown host call 'Picture1.PropertyChanged' ('help' lists them)"},
        {"fail WriteProperty.Colour", "unknown property 'Colour'"},
        {"fail Cls 0", "expected a count of 1 or more, got '0'"},
        {"fail Cls x", "expected a count of 1 or more, got 'x'"},
        {"fail", "usage: fail CALL [COUNT] | fail clear"},
        {"fail repaints", "unknown host call 'repaints' ('help' lists them)"},
        {"count Nothing", "unknown host call 'Nothing' ('help' lists them)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Outcome outcome = RunScript(std::string("new\n") + c.line + "\n");
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err, std::string("error: line 2: ") + c.err + "\n");
    }
}

// ---- counts -----------------------------------------------------------------

TEST(ScriptCounts, RepaintsAndCallsSinceTheLastCount) {
    const auto dir = TempDir();
    // A 10 x 10 tile on a 17 x 200 track: rows at 0, 10, ..., 200 with two
    // tiles each.
    const std::string tile = WritePicture(dir, "tile.png", 10, 10, 0x40A040);
    const ScriptCase cases[] = {
        {"a new control repaints at Initialize, Resize and Show", "new\ncount repaints\ncount repaints\n",
         "repaints 3\nrepaints 0\n"},
        {"a Resize to a sufficient length repaints once",
         "new\ncount repaints\nresize 17 251\ncount repaints Container.SetHeight\n",
         "repaints 3\nrepaints 1\nContainer.SetHeight 0\n"},
        {"a Resize below the minimum lengthens the control: its own repaint twice and the nested one",
         "new\ncount repaints\nresize 17 40\ncount repaints Container.SetHeight\nshow Client\n",
         "repaints 3\nrepaints 3\nContainer.SetHeight 1\nClient = 17 61\n"},
        {"a tiled track paints 42 tiles",
         "new 17 234\ncount repaints\nlet BackgroundPicture " + tile +
             "\ncount repaints Picture4.PaintPicture PaintPicture PictureSize\n",
         "repaints 3\nchanged BackgroundPicture\nrepaints 1\nPicture4.PaintPicture 42\nPaintPicture 42\n"
         "PictureSize 2\n"},
        {"a save reads no picture and writes every key",
         "new\ncount repaints\nsave " + (dir / "f.json").string() + "\ncount WriteProperty ReadProperty repaints\n",
         "repaints 3\nWriteProperty 23\nReadProperty 0\nrepaints 1\n"},
    };
    for (const ScriptCase& c : cases) ExpectOutput(c);
}

TEST(ScriptCounts, WithoutNamesEveryKindCalledIsListedInAFixedOrder) {
    // An assignment that fails at its notification makes exactly one call.
    const Outcome outcome = RunScript("new\ncount\nfail PropertyChanged\nlet Min 5\ncount\ncount\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string tail = "host error 5: Injected failure of Container.PropertyChanged\n"
                             "repaints 0\nPropertyChanged 1\nrepaints 0\n";
    ASSERT_GE(outcome.out.size(), tail.size());
    EXPECT_EQ(outcome.out.substr(outcome.out.size() - tail.size()), tail);
    // The creation's calls come first, one line per kind and surface, in
    // the order of the table.
    const std::string creation = outcome.out.substr(0, outcome.out.size() - tail.size());
    EXPECT_EQ(creation.rfind("repaints 3\n", 0), 0u) << creation;
    const std::vector<std::string> inOrder = {"Picture1.SetLeft ", "Picture4.SetLeft ", "Picture1.SetBorderStyle ",
                                              "Picture4.SetBackColor ", "Picture1.Cls ", "Picture4.Cls ",
                                              "Picture3.Line ", "DrawEdge ", "GetCursorPos ", "WindowFromPoint "};
    size_t at = 0;
    for (const std::string& name : inOrder) {
        const size_t found = creation.find("\n" + name, at);
        ASSERT_NE(found, std::string::npos) << name << " in\n" << creation;
        at = found + 1;
    }
    EXPECT_EQ(creation.find("PropertyChanged"), std::string::npos);
    EXPECT_EQ(creation.find("PaintPicture"), std::string::npos) << "no picture was painted";
}

// ---- help, properties, echo, paths -------------------------------------------

TEST(ScriptHelp, EveryCommandTheHelpListsIsOneTheScriptKnows) {
    const Outcome help = RunScript("help\n");
    ASSERT_EQ(help.status, 0);
    std::istringstream lines(help.out);
    std::string line;
    int commands = 0;
    bool inCommands = false;
    while (std::getline(lines, line)) {
        if (line == "commands:") inCommands = true;
        else if (line.rfind("  ", 0) != 0) inCommands = false;
        else if (inCommands) {
            const std::string name = line.substr(2, line.find(' ', 2) - 2);
            ++commands;
            const Outcome run = RunScript("new\n" + name + "\n");
            EXPECT_EQ(run.err.find("unknown command"), std::string::npos) << name << ": " << run.err;
        }
    }
    EXPECT_GE(commands, 19);
    EXPECT_NE(help.out.find("\n  wheel N "), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("  WindowFromPoint"), std::string::npos) << "the host calls are listed";
}

// A line with too many words is answered with the usage the help gives for
// that command, all its forms joined by " | ". 'on' and 'count' take any
// number of words, so too many is not a thing they can be given.
TEST(ScriptHelp, TooManyWordsReportTheUsageTheHelpLists) {
    const Outcome help = RunScript("help\n");
    ASSERT_EQ(help.status, 0);
    std::istringstream lines(help.out);
    std::string line;
    std::vector<std::pair<std::string, std::string>> usages;  // name, forms joined
    bool inCommands = false;
    while (std::getline(lines, line)) {
        if (line == "commands:") inCommands = true;
        else if (line.rfind("  ", 0) != 0) inCommands = false;
        else if (inCommands) {
            const std::string usage = line.substr(2, line.find("  ", 2) - 2);
            const std::string name = usage.substr(0, usage.find(' '));
            if (!usages.empty() && usages.back().first == name) usages.back().second += " | " + usage;
            else usages.emplace_back(name, usage);
        }
    }
    const auto fail = std::find_if(usages.begin(), usages.end(), [](const auto& u) { return u.first == "fail"; });
    ASSERT_NE(fail, usages.end());
    EXPECT_EQ(fail->second, "fail CALL [COUNT] | fail clear") << "both forms, in the help's order";
    for (const auto& [name, usage] : usages) {
        if (name == "on" || name == "count") continue;
        SCOPED_TRACE(name);
        const Outcome run = RunScript("new\n" + name + " 1 2 3 4 5 6\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "error: line 2: usage: " + usage + "\n");
    }
}

TEST(ScriptHelp, PropertiesListsTheTwentyThreeWithTypesAndDefaults) {
    const Outcome outcome = RunScript("properties\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::istringstream lines(outcome.out);
    std::string line;
    std::vector<std::vector<std::string>> rows;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;) row.push_back(w);
        rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 24u) << outcome.out;  // a heading and the 23
    const std::vector<std::vector<std::string>> some = {
        {"Max", "Double", "100"},
        {"SmallChange", "Integer", "1"},
        {"StateDown", "EdgeType", "1", "(Sunken)"},
        {"TrackColor", "OLE_COLOR", "2147483668"},
        {"UsePictureThumb", "Boolean", "False"},
        {"BackgroundPicture", "Picture", "Nothing"},
        {"Orientation", "OrientType", "0", "(Verticle)"},  // as the type library spells it
    };
    for (const auto& expected : some)
        EXPECT_NE(std::find(rows.begin(), rows.end(), expected), rows.end()) << expected[0] << " in\n" << outcome.out;
}

// Runs the program in a folder, with a shell command line.
Outcome RunProgram(const std::filesystem::path& folder, const std::string& arguments) {
    const std::string errFile = (folder / "stderr.txt").string();
    const std::string command =
        "cd '" + folder.string() + "' && " + std::string(VELMORA_SCRIPT_EXE) + " " + arguments + " 2>'" + errFile + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "", "popen failed"};
    std::string out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int status = pclose(pipe);
    std::ifstream errIn(errFile);
    std::stringstream err;
    err << errIn.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, err.str()};
}

TEST(ScriptProgram, PathsAreRelativeToTheCurrentFolderOrWithTheirPrefixToTheScripts) {
    const auto dir = TempDir();
    std::filesystem::create_directories(dir / "reports" / "skins");
    WritePicture(dir / "reports" / "skins", "thumb.png", 17, 30, 0x3366CC);
    std::ofstream(dir / "reports" / "bar.vscript")
        << "new 17 251\nlet ThumbButtonNormal @/skins/thumb.png\nsave here.json\nshot @/bar.png\n";
    const Outcome outcome = RunProgram(dir, "reports/bar.vscript");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "changed ThumbButtonNormal\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "here.json"));
    EXPECT_TRUE(std::filesystem::exists(dir / "reports" / "bar.png"));

    const Outcome missing = RunProgram(dir, "nowhere.vscript");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "error: cannot read nowhere.vscript (looked in " + dir.string() + ")\n");
}

TEST(ScriptProgram, EchoPrintsEachCommandBeforeItsOutputAndHelpTheGrammar) {
    const auto dir = TempDir();
    std::ofstream(dir / "echo.vscript") << "new 17 251   # a bar\non Change get Value\nmove 8 242; press\n"
                                           "release\nlet StateDown \"Flat Sunken\"\n";
    const Outcome echo = RunProgram(dir, "--echo echo.vscript");
    EXPECT_EQ(echo.status, 0) << echo.err;
    EXPECT_EQ(echo.out,
              "> new 17 251\n> on Change get Value\n> move 8 242\n> press\n> release\nevent Change\n"
              "  > get Value\n  Value = 0\n> let StateDown \"Flat Sunken\"\nchanged StateDown\n");

    const Outcome help = RunProgram(dir, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: velmora-script [--echo] [FILE | -]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("\ncommands:\n"), std::string::npos);

    const Outcome wrong = RunProgram(dir, "--frob");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");
}

// ---- recorded sessions ---------------------------------------------------------

TEST(SessionScripts, EventsAreWrittenWithTheTimesBetweenThem) {
    const auto dir = TempDir();
    const auto script = dir / "events.vscript";
    {
        SessionScript session(script);
        session.Move(8, 242, 0xFFFFFFF0u);
        session.Move(8, 242, 0xFFFFFFF5u);  // no new place: only the time passes
        session.Press(host::MouseButton::Left, 0x10u);  // the server's clock wrapped
        session.Release(host::MouseButton::Right, 0x10u);
        session.Move(-3, 70000, 400);
        session.Finish(1'300'000);  // a rest longer than one wait may be
    }
    std::ifstream in(script);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "move 8 242\nwait 5\nwait 27\npress\nrelease right\nwait 384\nmove -3 70000\n"
              "wait 600000\nwait 600000\nwait 100000\nget Value\n");
}

// Notches are one line while nothing comes between them: the replay turns
// them one by one, as the window got them. A notch the other way, a wait, a
// move or a press starts a new line, and so does the bound of one turn.
TEST(SessionScripts, WheelNotchesInOneDirectionAtOneTimeAreOneLine) {
    const auto dir = TempDir();
    const auto script = dir / "wheel.vscript";
    {
        SessionScript session(script);
        session.Move(8, 100, 10);
        for (int i = 0; i < 12; ++i) session.Wheel(1, 10);  // the line grows from "wheel 9" to "wheel 10"
        session.Wheel(-1, 10);
        session.Wheel(-1, 10);
        session.Wheel(-1, 14);
        session.Move(8, 100, 14);  // the same place: nothing comes between
        session.Wheel(-1, 14);
        session.Move(8, 120, 14);
        session.Wheel(1, 14);
        session.Press(host::MouseButton::Left, 14);
        session.Wheel(1, 14);
        session.Release(host::MouseButton::Left, 14);
        for (int i = 0; i < MaxWheelNotches + 1; ++i) session.Wheel(-1, 20);
        session.Finish(0);
    }
    std::ifstream in(script);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "move 8 100\nwheel 12\nwheel -2\nwait 4\nwheel -2\nmove 8 120\nwheel 1\npress\nwheel 1\n"
                          "release\nwait 6\nwheel -" + std::to_string(MaxWheelNotches) + "\nwheel -1\nget Value\n");
}

// ---- the state lines of a recorded session -----------------------------------

TEST(SessionScripts, TheStateLinesGiveANewControlTheSamePropertiesAndPixels) {
    const auto dir = TempDir();
    headless::Desktop desk;
    Bar placed(desk, {.orientation = Orientation::Horizontal,
                      .widthPx = 300,
                      .heightPx = 17,
                      .valueRule = ValueRule::FollowsThumb});
    ctlScrollbar& bar = placed.Control();
    auto& site = dynamic_cast<headless::HeadlessSite&>(placed.Place());
    // Values that a careless writer would not read back the same: a
    // fraction, a negative step, a system colour, an edge type outside the
    // enumeration, pictures.
    bar.Min(-0.1);
    bar.Max(250.75);
    bar.SmallChange(-3);
    bar.TrackColor(0x80000010);
    bar.StateDown(EdgeType(7));
    bar.ThumbButtonNormal(raster::LoadPictureFile(WritePicture(dir, "thumb.png", 40, 17, 0x3366CC)));
    bar.UsePictureThumb(True);
    bar.BackgroundPicture(raster::MakeSolidPicture(9, 9, 0x20A0A0));
    bar.Value(80);

    const auto script = dir / "state.vscript";
    {
        SessionScript session(script);
        session.State(CaptureState(bar, 300, 17));
        session.Finish(0);
    }
    std::ifstream recorded(script);
    std::stringstream text;
    text << recorded.rdbuf();
    std::string expected;
    for (const automation::Property& p : automation::Properties()) {
        text << "get " << p.name << "\n";
        const host::Variant v = automation::GetProperty(bar, p.dispId);
        const bool picture = p.type == automation::PropertyType::Picture;
        expected += std::string(p.name) + " = " +
                    (picture ? (std::holds_alternative<host::PictureRef>(v) ? "Picture" : "Nothing")
                             : FormatVariant(v, p.type == automation::PropertyType::OleColor)) +
                    "\n";
    }
    text << "shot @/replay.png\n";

    std::istringstream in(text.str());
    std::ostringstream out, err;
    ScriptHost host(out, err);
    host.SetScriptFolder(dir);
    ASSERT_EQ(host.Run(in), 0) << err.str() << text.str();
    // After the assignments' notifications and the final Value the
    // recording prints: the 23 properties as the live control has them.
    const std::string printed = out.str();
    ASSERT_GE(printed.size(), expected.size());
    EXPECT_EQ(printed.substr(printed.size() - expected.size()), expected) << text.str();
    const raster::PixelImage replayed = raster::DecodeImage(raster::ReadFileBytes((dir / "replay.png").string()));
    const raster::PixelImage live = site.Screenshot();
    ASSERT_EQ(replayed.width, live.width);
    ASSERT_EQ(replayed.height, live.height);
    int differing = 0;
    for (size_t i = 0; i < live.pixels.size(); ++i)
        if ((replayed.pixels[i] & 0xFFFFFF) != (live.pixels[i] & 0xFFFFFF)) ++differing;
    EXPECT_EQ(differing, 0);
    site.Attach(nullptr);
}

// The pictures of a recorded state are written as a form is saved: an old
// file is replaced whole and nothing is left beside it, and a FIFO or a
// folder where a picture goes is refused at once, says what it is and stays.
TEST(SessionScripts, APictureReplacesOnlyARegularFile) {
    const auto dir = TempDir();
    headless::Desktop desk;
    Bar placed(desk, {.widthPx = 17, .heightPx = 81});
    placed.Control().BackgroundPicture(raster::MakeSolidPicture(9, 9, 0x20A0A0));
    const ControlState state = CaptureState(placed.Control(), 17, 81);
    const auto script = dir / "state.vscript";
    const auto picture = dir / "state.BackgroundPicture.png";

    std::ofstream(picture) << std::string(100000, 'x');
    SessionScript(script).State(state);
    const raster::PixelImage written = raster::DecodeImage(raster::ReadFileBytes(picture.string()));
    EXPECT_EQ(written.width, 9);
    EXPECT_EQ(written.height, 9);
    EXPECT_EQ(written.pixels.at(0) & 0xFFFFFF, 0x20A0A0u);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"state.BackgroundPicture.png", "state.vscript"}));

    const struct {
        const char* kind;
        bool (*make)(const char* path);
        bool (*isStill)(mode_t mode);
    } nodes[] = {
        {"a FIFO", [](const char* path) { return ::mkfifo(path, 0600) == 0; }, [](mode_t m) { return S_ISFIFO(m); }},
        {"a folder", [](const char* path) { return ::mkdir(path, 0700) == 0; }, [](mode_t m) { return S_ISDIR(m); }},
    };
    for (const auto& node : nodes) {
        SCOPED_TRACE(node.kind);
        std::filesystem::remove_all(picture);
        ASSERT_TRUE(node.make(picture.c_str()));
        // A reader on the FIFO, so that a writer that opened it would write
        // into it rather than wait for one.
        const int reader = ::open(picture.c_str(), O_RDONLY | O_NONBLOCK);
        try {
            SessionScript(script).State(state);
            ADD_FAILURE() << "written over " << node.kind;
        } catch (const host::HostError& e) {
            EXPECT_EQ(e.Number(), host::ErrorNumber::PathFileAccess);
            EXPECT_NE(std::string(e.what()).find(std::string("it is ") + node.kind + ", not a regular file"),
                      std::string::npos)
                << e.what();
        }
        if (reader >= 0) ::close(reader);
        struct stat st {};
        ASSERT_EQ(::stat(picture.c_str(), &st), 0);
        EXPECT_TRUE(node.isStill(st.st_mode));
    }
}

}  // namespace
}  // namespace velmora::script
