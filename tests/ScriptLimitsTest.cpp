// The scripted host given numbers at and past its limits: one size rule for
// placing and resizing, coordinates near the 32-bit limits, waits and
// screenshots that cannot be made. Each gets a clear message and the script
// never aborts or looks hung.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "script/ScriptHost.h"
#include "support/ScriptRun.h"
#include "support/ScratchFolder.h"

namespace velmora::script {
namespace {

// Standard output and standard error of the program itself, together: what
// a person running a script sees, libraries' own messages included.
std::string RunProgram(const std::string& script, const testing::ScratchFolder& folder) {
    const std::string file = folder.File("script.vscript");
    testing::WriteText(file, script);
    FILE* pipe = popen((std::string(VELMORA_SCRIPT_EXE) + " " + file + " 2>&1").c_str(), "r");
    if (!pipe) return "popen failed";
    std::string seen;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) seen += buffer;
    pclose(pipe);
    return seen;
}

}  // namespace

// 'new W H' and 'resize W H' give the same client for any size, and a size
// the host refuses leaves the control that was there.
TEST(ScriptSizes, NewAndResizeFollowOneRule) {
    const char* sizes[] = {"0 0", "0 81", "17 0", "17 40", "16384 16384", "16385 17", "100000 100000"};
    for (const char* size : sizes) {
        SCOPED_TRACE(size);
        const Outcome placed = RunScript(std::string("new 17 251\nnew ") + size + "\nshow Client\n");
        const Outcome resized = RunScript(std::string("new 17 251\nresize ") + size + "\nshow Client\n");
        EXPECT_EQ(placed.status, 0) << placed.err;
        EXPECT_EQ(placed.out, resized.out);
    }
    EXPECT_EQ(RunScript("new 0 81\nshow Client\n").out, "Client = 0 81\n");
    EXPECT_EQ(RunScript("new 17 251\nnew 100000 100000\nshow Client\n").out,
              "host error 380: Invalid property value: control size\nClient = 17 251\n");
}

// Coordinates at the 32-bit limits go through the pointer, the covering
// window and the hit test without overflow (the sanitizer build checks each
// sum): the far covering window holds the points left of and above the
// client and not the client's own.
TEST(ScriptCoordinates, PointsAndWindowsAtTheLimitsAreHitTestedWithoutOverflow) {
    const Outcome outcome = RunScript(
        "new\nmove 8 8\nshow Tracking1\n"
        "move 2147483647 -2147483648\nmove -2147483648 2147483647\n"
        "cover -2147483648 -2147483648 2147483647 2147483647\n"
        "move 8 8\nwait 1\nshow Tracking1\n"
        "move -2147483648 -2147483648\nwait 1\nshow Tracking1\nmove 8 8\n"
        "uncover\ncover 2147483647 2147483647 2147483647 2147483647\nmove 2147483647 2147483647\nwait 1\n"
        "move 8 8\nwait 1\nshow Tracking1\nget Value\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out,
              "Tracking1 = Enabled\nTracking1 = Enabled\nTracking1 = Disabled\nTracking1 = Enabled\nValue = 0\n");
}

// A wait has a bound, and a number past the 32-bit range is named as such.
TEST(ScriptWaits, AWaitPastTheBoundIsRefusedWithItsReason) {
    const std::string longest = std::to_string(MaxWaitMs);
    const Outcome fine = RunScript("new 17 251\nmove 8 242\npress\nwait " + longest + "\nrelease\n");
    EXPECT_EQ(fine.status, 0) << fine.err;

    const struct {
        std::string wait;
        const char* says;
    } cases[] = {
        {std::to_string(MaxWaitMs + 1), "longer than the longest wait, 600000 ms"},
        {"2147483647", "longer than the longest wait"},
        {"2147483648", "the number for the milliseconds, 2147483648, is out of range"},
        {"-2147483649", "is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait);
        const Outcome refused = RunScript("new\nmove 8 8\nwait " + c.wait + "\n");
        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.err.find(c.says), std::string::npos) << refused.err;
    }
}

// Picture and form paths that are not files are host errors naming what
// they are; the script goes on, and nothing blocks on a FIFO.
TEST(ScriptPaths, FoldersAndFifosAreRefusedAsWhatTheyAre) {
    const testing::ScratchFolder folder;
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string dir = folder.Path().string();
    const Outcome outcome =
        RunScript("new\nlet UpButtonNormal " + dir + "\nlet UpButtonNormal " + fifo + "\nload " + fifo +
                  "\nget UpButtonNormal\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "host error 75: Path/File access error: " + dir + ": cannot read: it is a folder, not a file\n"
                           "host error 75: Path/File access error: " + fifo + ": cannot read: it is a FIFO, not a file\n"
                           "host error 75: Path/File access error: " + fifo + ": cannot read: it is a FIFO, not a file\n"
                           "UpButtonNormal = Nothing\n");
}

// A client with no pixels gives one host error and nothing from the PNG
// library; the script goes on.
TEST(ScriptShots, AShotOfAnEmptyClientIsOneClearHostError) {
    const testing::ScratchFolder folder;
    const std::string seen =
        RunProgram("new 0 81\nshot " + folder.File("empty.png") + "\nget Value\n", folder);
    EXPECT_EQ(seen, "host error 75: PNG encoding failed: an image of 0 x 81 pixels has no pixels to write\n"
                    "Value = 0\n");
}

// A shot is written as a save is: over an old file it leaves exactly the new
// picture, and over a folder or a FIFO it is refused at once, leaves the node
// as it was and nothing beside it.
TEST(ScriptShots, AShotReplacesARegularFileWholeAndNothingElse) {
    const testing::ScratchFolder folder;
    const std::string fresh = folder.File("fresh.png"), old = folder.File("old.png"), fifo = folder.File("fifo"),
                      dir = folder.File("sub");
    testing::WriteText(old, std::string(100000, 'x'));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    const Outcome outcome = RunScript("new 17 81\nshot " + fresh + "\nshot " + old + "\nshot " + fifo + "\nshot " +
                                      dir + "\nget Value\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out,
              "host error 75: Path/File access error: " + fifo + ": cannot replace: it is a FIFO, not a regular file\n"
              "host error 75: Path/File access error: " + dir + ": cannot replace: it is a folder, not a regular file\n"
              "Value = 0\n");
    EXPECT_EQ(testing::ReadText(old), testing::ReadText(fresh));
    struct stat st {};
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    std::vector<std::string> names = folder.Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"fifo", "fresh.png", "old.png", "sub"}));
}

}  // namespace velmora::script
