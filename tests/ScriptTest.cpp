// Scripts run end to end through the scripted host, each with the output a
// person would expect from the control's behaviour.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <velmora1/Skin.h>
#include <velmora1/host/Picture.h>

#include "raster/PixelImage.h"
#include "script/ScriptHost.h"
#include "support/ScriptRun.h"
#include "raster/ImageCodec.h"

namespace velmora::script {
namespace {

// Files left by an earlier run stay in place, because nothing here empties or removes the
// directory. Call it from inside a running test: current_test_info() is null before and between
// tests, and its name is read straight away.
std::filesystem::path TempDir() {
    // The test's own name keeps two tests of one run apart. The seed is 0 unless the run is
    // shuffled, so plain runs come back to the same directory, and a test has to write its files
    // afresh before it reads them.
    auto dir = std::filesystem::temp_directory_path() /
               ("velmora-script-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An existing directory is no error here, which lets a repeated run go on with the one it
    // finds.
    std::filesystem::create_directories(dir);
    return dir;
}

// The fields are filled by position, so their order is part of every table below. They are bare
// pointers that own nothing: the text must outlive the tests, as string literals do.
struct ScriptCase {
    // Serves as the failure label and, for the Cases table, as the source of the generated test
    // name. There it must stay unique even after punctuation and spaces are replaced.
    const char* name;
    // One command per line, run in order against a control that 'new' or 'load' has to create
    // first.
    const char* script;
    // Compared whole, final newline included, so an extra or missing event fails the case. An
    // assignment prints "changed" with the property's name, a raised event prints "event", and
    // names come out in their own spelling whatever case the script used: "let min" prints
    // "changed Min".
    const char* expected;
};

// A 17 x 251 bar has a 217-pixel track and 200 pixels of travel, so with the
// default range of 0 to 100 every value unit is two pixels. The down arrow
// covers rows 234 to 250, the thumb starts at row 17.
const ScriptCase Cases[] = {
    {"a click on the down arrow steps once",
     "new 17 251\nmove 8 242\npress\nrelease\nget Value\nshow ThumbPos\n",
     "event Change\nValue = 1\nThumbPos = 2\n"},
    {"holding the down arrow for three intervals steps four times",
     "new 17 251\nmove 8 242\npress\nwait 350\nshow tmDn\nrelease\nshow tmDn\nget Value\n",
     "event Change\nevent Change\nevent Change\ntmDn = Enabled\nevent Change\ntmDn = Disabled\nValue = 4\n"},
    {"a double-click on the up arrow steps twice",
     "new 17 251\nlet Value 50\nmove 8 8\npress\nrelease\npress\nrelease\nget Value\n",
     "changed Value\nevent Change\nevent Change\nValue = 48\n"},
    {"dragging the thumb raises Scroll only",
     "new 17 251\nmove 8 20\npress\nshow ThumbGrabbed\nmove 8 30\nmove 8 30\nrelease\nget Value\nshow DragOrigin\n",
     "ThumbGrabbed = True\nevent Scroll\nValue = 5\nDragOrigin = 3\n"},
    {"a press on the track after the thumb pages forward at the release",
     "new 17 251\nmove 8 200\npress\nshow PageDownPressed\nrelease\nget Value\nshow tmDn2\n",
     "PageDownPressed = True\nevent Change\nValue = 10\ntmDn2 = Disabled\n"},
    {"the hover look ends when the pointer leaves the control",
     "new\nmove 8 8\nshow Tracking1\nmove -100 -100\nwait 1\nshow Tracking1\n",
     "Tracking1 = Enabled\nTracking1 = Disabled\n"},
    {"a window opened over a resting pointer ends the hover",
     "new\nmove 8 70\nshow Tracking3\ncover 0 60 17 21\nwait 1\nshow Tracking3\nuncover\n",
     "Tracking3 = Enabled\nTracking3 = Disabled\n"},
    {"the first layout of a new control",
     "new\nshow Picture1\nshow Picture4\nshow Picture3\nshow picture2\nshow Client\n",
     "Picture1 = 0 0 17 17\nPicture4 = 0 17 17 47\nPicture3 = 0 64 17 17\nPicture2 = 0 0 17 17\nClient = 17 81\n"},
    {"a control placed too short is lengthened to its minimum",
     "new 17 40\nshow Client\n", "Client = 17 61\n"},
    {"property values print in their own forms",
     "new\nlet min -0.1\nget Min\nlet Max inf\nget MAX\nlet UsePictureUp True\nget UsePictureUp\n"
     "let Orientation Horizontal\nget Orientation\nlet StateDown \"Flat Sunken\"\nget StateDown\n"
     "let TrackColor 0xFF\nget TrackColor\nlet TrackColor &H80000014&\nget TrackColor\nget UpButtonNormal\n",
     "changed Min\nMin = -0.1\nchanged Max\nMax = inf\nchanged UsePictureUp\nUsePictureUp = True\n"
     "changed Orientation\nOrientation = 1\nchanged StateDown\nStateDown = 5\n"
     "changed TrackColor\nTrackColor = 255\nchanged TrackColor\nTrackColor = 2147483668\nUpButtonNormal = Nothing\n"},
    {"an assignment is clamped and raises no event",
     "new\nlet Value 1000\nget Value\nlet Value -5\nget Value\n",
     "changed Value\nValue = 100\nchanged Value\nValue = 0\n"},
    {"an equal range gives an unbounded scale and the value Min",
     "new\nlet Max 0\nshow PixelsPerUnit\nget Value\n", "changed Max\nPixelsPerUnit = inf\nValue = 0\n"},
    {"a conversion error is a host error and the script goes on",
     "new\nlet Max abc\nget Max\nlet SmallChange 40000\nget SmallChange\n",
     "host error 13: Type mismatch: cannot convert String to Double\nMax = 100\nhost error 6: Overflow\n"
     "SmallChange = 1\n"},
    {"comments, blank lines and case are ignored",
     "# a comment\n\nNEW 17 81   # trailing comment\nGet vAlUe\n", "Value = 0\n"},
};

// A script that runs to its end prints what it expects and nothing on
// standard error.
void ExpectRuns(const ScriptCase& c) {
    // The three checks don't stop at the first failure, so a script that breaks off shows its
    // error text, its status and the output it reached together.
    const Outcome outcome = RunScript(c.script);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, c.expected);
}

// A failing case is reported by its name, not by its bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

// The fixture holds no state; it exists to hand each row of Cases to the test body as a parameter.
// PrintTo above is found through the namespace of ScriptCase, so it has to stay in that namespace.
class ScriptCases : public ::testing::TestWithParam<ScriptCase> {};

// A drag shows how to read the rows: the press at y 20 lies 3 pixels into a thumb that starts at
// 17, hence DragOrigin 3. Moving to 30 is 10 pixels, at two pixels a unit a Value of 5, and the
// second move to the same place adds no Scroll.
TEST_P(ScriptCases, PrintsWhatTheControlDoes) { ExpectRuns(GetParam()); }

// Each row becomes a test of its own that can be run or filtered alone. GoogleTest takes only
// letters, digits and underscores in such a name and refuses duplicates, so "a double-click on the
// up arrow steps twice" turns into a_double_click_on_the_up_arrow_steps_twice.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptCases, ::testing::ValuesIn(Cases), [](const auto& info) {
    std::string name;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// Has no name field: the script text itself identifies the case when it fails.
struct ErrorCase {
    const char* script;
    const char* expectedOut;
    const char* expectedErr;
};

// A script stops at its first bad line with status 2, having printed what
// the lines before it printed.
void ExpectStops(const ErrorCase& c) {
    // Adds the script to every failure message below, since all the cases of a test share the same
    // source lines.
    SCOPED_TRACE(c.script);
    const Outcome outcome = RunScript(c.script);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, c.expectedOut);
    EXPECT_EQ(outcome.err, c.expectedErr);
}

// The first case has a valid "get Value" after the bad line, and its single "Value = 0" shows that
// this last line never ran. Line numbers in the messages count from 1.
TEST(ScriptErrors, TheFirstBadLineStopsTheScriptWithStatusTwo) {
    const ErrorCase cases[] = {
        {"new\nget Value\nfrob\nget Value\n", "Value = 0\n", "error: line 3: unknown command 'frob'\n"},
        {"get Value\n", "", "error: line 1: no control yet: start with 'new' or 'load'\n"},
        {"new\nlet Nonsense 3\n", "", "error: line 2: unknown property 'Nonsense'\n"},
        {"new\nshow Nonsense\n", "", "error: line 2: unknown field, surface or timer 'Nonsense'\n"},
        {"new\nlet StateOver \"Flat Raised\n", "", "error: line 2: unterminated quote\n"},
        {"new\nresize 17\n", "", "error: line 2: usage: resize W H\n"},
        {"new\nmove 8 eight\n", "", "error: line 2: expected a whole number for Y, got 'eight'\n"},
        {"new\npress sideways\n", "", "error: line 2: unknown button 'sideways' (left, right or middle)\n"},
    };
    // ExpectStops uses non-fatal checks only, so one failing case doesn't hide those after it.
    for (const ErrorCase& c : cases) ExpectStops(c);
}

// A turn steps as the X11 host's does, through the bar: N notches x LINES
// (3) x SmallChange, towards Max for positive notches in either
// orientation, with one Change for the turn and none when it moves nothing;
// a turn past the end stops there. It goes to the control under the
// pointer, and not while a button is held. (The 17 x 251 bar of the cases
// above; the 251 x 17 one has its arrows at the ends of the row.)
TEST(ScriptWheel, ATurnStepsByNotchesTimesLinesTimesSmallChangeWithOneChange) {
    // The values follow from notches x lines x SmallChange. In the second case 3 x 5 x 2 = 30 and
    // 1 x 1 x 2 = 2 give 32; in the third 50 - 2 x 3 x 5 = 20, then 20 + 1 x 3 x 5 = 35, while
    // "wheel 0" prints nothing. From 99, nine more stops at 100, and -40 notches, worth -120, stop
    // at 0. Each turn that moves the bar prints "event Change" before "changed Value", which is
    // why the handler still reads 0 on the way to 60.
    const ScriptCase cases[] = {
        {"down, over the track, three lines a notch", "new 17 251\nmove 8 150\nwheel 3\nget Value\n",
         "event Change\nchanged Value\nValue = 9\n"},
        {"the lines given", "new 17 251\nlet SmallChange 2\nmove 8 150\nwheel 3 5\nwheel 1 1\nget Value\n",
         "changed SmallChange\nevent Change\nchanged Value\nevent Change\nchanged Value\nValue = 32\n"},
        {"up, over the thumb, a plus sign and zero",
         "new 17 251\nlet SmallChange 5\nlet Value 50\nmove 8 120\nwheel -2\nwheel +1\nwheel 0\nget Value\n",
         "changed SmallChange\nchanged Value\nevent Change\nchanged Value\nevent Change\nchanged Value\nValue = 35\n"},
        {"right and left on a horizontal bar",
         "new 251 17\nlet Orientation Horizontal\nresize 251 17\nmove 242 8\nwheel 2\nwheel -1\nget Value\n",
         "changed Orientation\nevent Change\nchanged Value\nevent Change\nchanged Value\nValue = 3\n"},
        {"a turn past the end stops there, and at the end a turn is nothing",
         "new 17 251\nlet Value 99\nmove 8 8\nwheel 3\nget Value\nwheel 1\nwheel -40\nwheel -1\nget Value\n",
         "changed Value\nevent Change\nchanged Value\nValue = 100\nevent Change\nchanged Value\nValue = 0\n"},
        {"a handler sees the turn's Change before its step",
         "new 17 251\nlet SmallChange 10\non Change get Value\nmove 8 242\nwheel 2\nget Value\n",
         "changed SmallChange\nevent Change\n  Value = 0\nchanged Value\nValue = 60\n"},
        {"nothing off the control or over a window covering it",
         "new 17 251\nmove 30 100\nwheel 2\ncover 0 0 17 251\nmove 8 100\nwheel 2\nget Value\n", "Value = 0\n"},
        {"nothing while a button is held, and the held button's step at the release",
         "new 17 251\nmove 8 242\npress\nwheel 5\nrelease\nget Value\npress right\nwheel -1\nrelease right\n"
         "get Value\n",
         "event Change\nValue = 1\nValue = 1\n"},
    };
    for (const ScriptCase& c : cases) {
        // The trace lives until the end of this pass of the loop, so a failure carries the name of
        // its own case only.
        SCOPED_TRACE(c.name);
        ExpectRuns(c);
    }
}

TEST(ScriptWheel, ABadCountIsAScriptErrorThatSaysWhatIsWrong) {
    // The limits are tried just outside on both sides: 0 and 101 for the lines, 1001 and -1001 for
    // the notches. A number too big for 32 bits gets a range message of its own, distinct from
    // text that is no whole number, such as "down" or "1.5".
    const ErrorCase cases[] = {
        {"new\nwheel\n", "", "error: line 2: usage: wheel N [LINES]\n"},
        {"new\nwheel 1 2 3\n", "", "error: line 2: usage: wheel N [LINES]\n"},
        {"new\nwheel 1 many\n", "", "error: line 2: expected a whole number for the lines per notch, got 'many'\n"},
        {"new\nwheel 1 0\n", "", "error: line 2: wheel lines per notch go from 1 to 100, not 0\n"},
        {"new\nwheel 1 101\n", "", "error: line 2: wheel lines per notch go from 1 to 100, not 101\n"},
        {"new\nwheel down\n", "", "error: line 2: expected a whole number for the notches, got 'down'\n"},
        {"new\nwheel 1.5\n", "", "error: line 2: expected a whole number for the notches, got '1.5'\n"},
        {"new\nwheel 1001\n", "",
         "error: line 2: wheel 1001 is more notches than one turn, 1000 either way: a script turns the wheel in "
         "steps of at most that\n"},
        {"new\nwheel -1001\n", "",
         "error: line 2: wheel -1001 is more notches than one turn, 1000 either way: a script turns the wheel in "
         "steps of at most that\n"},
        {"new\nwheel -3000000000\n", "",
         "error: line 2: the number for the notches, -3000000000, is out of range (-2147483648 to 2147483647)\n"},
        {"wheel 1\n", "", "error: line 1: no control yet: start with 'new' or 'load'\n"},
    };
    for (const ErrorCase& c : cases) ExpectStops(c);
    // The bounds themselves are a turn, either way.
    const std::string most = std::to_string(MaxWheelNotches);
    // The largest turn is far longer than the range of 0 to 100, so it must end exactly at 100,
    // and its opposite exactly at 0. The script takes the limits from the constants, whereas the
    // error cases above spell them out: a changed limit has to be changed there too.
    const Outcome longest = RunScript("new 17 251\nmove 8 150\nwheel " + most + " " + std::to_string(MaxWheelLines) +
                                      "\nget Value\nwheel -" + most + "\nget Value\n");
    EXPECT_EQ(longest.status, 0) << longest.err;
    EXPECT_NE(longest.out.find("Value = 100\n"), std::string::npos);
    // "Value = 0" and its newline are 10 characters, so this compares the very last line. The
    // output must be at least that long for the subtraction to hold.
    EXPECT_EQ(longest.out.substr(longest.out.size() - 10), "Value = 0\n");
}

TEST(ScriptForms, SavedPropertiesComeBackWithLoad) {
    const auto dir = TempDir();
    const std::string form = (dir / "form.json").string();
    // The three values differ from those of a new control (Max 100, Value 0, SmallChange 1), so a
    // load that fell back to the defaults would show.
    const Outcome outcome = RunScript("new 17 251\nlet Max 200\nlet Value 40\nlet SmallChange 3\nsave " + form +
                                      "\nload " + form + " 17 251\nget Max\nget Value\nget SmallChange\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // The "changed" lines belong to the three assignments; the load adds none of its own.
    EXPECT_EQ(outcome.out,
              "changed Max\nchanged Value\nchanged SmallChange\nMax = 200\nValue = 40\nSmallChange = 3\n");
}

TEST(ScriptForms, AFailedLoadIsFollowedByNoResizeOrShow) {
    const auto dir = TempDir();
    const std::string form = (dir / "bad.json").string();
    // The order of the keys carries the test: Max stands before the bad SmallChange and so is
    // still loaded. The stream is a temporary, closed at the end of this statement, so the file is
    // complete before the script opens it.
    std::ofstream(form) << R"({"format": "velmora-form", "version": 1, "controls": [{"class": "Velmora1.ctlScrollbar",
        "name": "ctlScrollbar1", "properties": {"Max": 50, "SmallChange": "abc"}}]})";
    // A 17 x 30 control is shorter than its minimum: only a Resize would
    // lengthen it. Keys before the bad one are loaded, the rest keep the
    // zero record of a control that was only initialised.
    const Outcome outcome = RunScript("load " + form + " 17 30\nshow Client\nget Max\nget SmallChange\n");
    // A host error is printed in the normal output and doesn't end the script, hence status 0 in
    // spite of the failed load.
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // A height of 30 stays below the 61 that a normally placed control is lengthened to, which
    // shows that no Resize came. SmallChange reads 0, not the 1 that a control made with "new"
    // has.
    EXPECT_EQ(outcome.out,
              "host error 13: Type mismatch: cannot convert String to Double in property \"SmallChange\"\n"
              "Client = 17 30\n"
                           "Max = 50\nSmallChange = 0\n");
}

TEST(ScriptShots, AShotIsAPngOfTheClientArea) {
    const auto dir = TempDir();
    const std::string shot = (dir / "bar.png").string();
    const Outcome outcome = RunScript("new 17 81\nshot " + shot + "\n");
    // Fatal, because the lines below read a file that exists only if the script got as far as the
    // shot.
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // Decoding the file again checks the picture as a reader of the PNG would get it, and not just
    // that something was written.
    const raster::PixelImage image = raster::DecodeImage(raster::ReadFileBytes(shot));
    EXPECT_EQ(image.width, 17);
    EXPECT_EQ(image.height, 81);
    // The down arrow's apex: row 64 + 9, column 8, in button-text black.
    EXPECT_EQ(image.At(8, 73) & 0xFFFFFF, 0x000000u);
}

TEST(ScriptSkins, EveryShippedSkinDrawsTheBarInEitherOrientation) {
    // The skins are read from the source tree, so it has to be present where the tests run.
    const std::string skins = std::string(VELMORA_SOURCE_DIR) + "/resources/skins";
    // The skins folder is itself a skin, next to the three in its subfolders. The list is kept by
    // hand: a new skin is tested only once it is added here.
    for (const std::string& folder : {skins, skins + "/slate", skins + "/pebble", skins + "/contrast"}) {
        // Loaded a second time, apart from the script, to learn the thumb size that the script's
        // output is measured against.
        const Skin skin = Skin::FromFolder(folder);
        for (const bool horizontal : {false, true}) {
            SCOPED_TRACE(folder + (horizontal ? ", horizontal" : ", vertical"));
            const Outcome outcome = RunScript(std::string(horizontal ? "new 150 17\nlet Orientation Horizontal\n"
                                                                     : "new 17 150\n") +
                                              "skin " + folder + "\nget UsePictureThumb\nshow Picture2\n");
            EXPECT_EQ(outcome.status, 0) << outcome.err;
            EXPECT_EQ(outcome.err, "");
            // Warnings about skin files go to the normal output, so the empty error text checked
            // above wouldn't reveal one.
            EXPECT_EQ(outcome.out.find("skin:"), std::string::npos) << "a shipped skin has no file to warn of";
            EXPECT_NE(outcome.out.find("UsePictureThumb = True\n"), std::string::npos) << outcome.out;
            // The thumb takes its picture's size.
            const raster::PixelImage& thumb = *(horizontal ? skin.horizontal : skin.vertical).thumb.normal->Pixels();
            // The leading space makes the width match as a whole number: a width of 7 can't pass
            // for the end of 17.
            const std::string size = " " + std::to_string(thumb.width) + " " + std::to_string(thumb.height) + "\n";
            const size_t shown = outcome.out.find("Picture2 = ");
            // Fatal, because with output shorter than the expected ending the unsigned subtraction
            // on the next line would wrap and substr would throw. It ends the whole test,
            // including the skins still to come.
            ASSERT_NE(shown, std::string::npos) << outcome.out;
            // "show Picture2" is the script's last command and prints left, top, width and height,
            // so the output has to end in the thumb's size.
            EXPECT_EQ(outcome.out.substr(outcome.out.size() - size.size()), size) << outcome.out;
        }
    }
}

TEST(ScriptSkins, AFileNoPictureTakesIsSaidAndAMissingFolderIsAHostError) {
    const auto dir = TempDir();
    // The only file here with a name the skin accepts, and so the only reason for UsePictureThumb
    // to become True.
    raster::WriteFileBytes((dir / "thumb-normal.png").string(), raster::EncodePng(raster::PixelImage(17, 30, 0xFF336699u)));
    // A valid picture under a name that isn't recognised: what is reported is the name, not the
    // content.
    raster::WriteFileBytes((dir / "thumb-pressed.png").string(), raster::EncodePng(raster::PixelImage(17, 30, 0xFF112233u)));
    // The missing folder comes first on purpose of order: its host error must leave the script
    // running, so that the second skin command still takes effect.
    const Outcome outcome = RunScript("new 17 150\nskin " + (dir / "missing").string() + "\nskin " + dir.string() +
                                      "\nget UsePictureThumb\nget UsePictureUp\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("host error 76: Path not found: skin folder " + (dir / "missing").string()),
              std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find("skin: " + (dir / "thumb-pressed.png").string() + ": not a picture name (the pressed "
                                                                                 "look is \"-down\": thumb-down.png)"),
              std::string::npos)
        << outcome.out;
    // Up stays False because the folder has no picture for it; a skin with some pieces missing
    // still applies those it has.
    EXPECT_NE(outcome.out.find("UsePictureThumb = True\nUsePictureUp = False\n"), std::string::npos) << outcome.out;
}

TEST(ScriptProgram, ReadsStandardInputAndExitsWithTheScriptStatus) {
    const auto dir = TempDir();
    const std::string script = (dir / "bad.vscript").string();
    // The temporary stream is closed at the end of the statement, so the shell below finds the
    // whole script on disk.
    std::ofstream(script) << "new\nget Value\nfrob\n";
    // The "-" makes the program read its script from standard input, which the shell connects to
    // the file. The error text for "frob" is expected, and discarding it keeps it out of the
    // test's own log.
    const std::string command = std::string(VELMORA_SCRIPT_EXE) + " - < " + script + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    // Fatal, since reading from or closing a null pipe is undefined.
    ASSERT_NE(pipe, nullptr);
    char buffer[256];
    std::string out;
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // The pipe has been read to its end by now, so the program can't be stuck on a full pipe while
    // this waits for it. The result is a wait status and not the exit code itself, which is why
    // the two macros below take it apart.
    const int status = pclose(pipe);
    EXPECT_EQ(out, "Value = 0\n");
    EXPECT_TRUE(WIFEXITED(status));
    // The shell passes on the status of the program it ran, the same 2 that ExpectStops looks for
    // in a stopped script.
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace velmora::script
