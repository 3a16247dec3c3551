// A session on a real window, recorded as a script and replayed with
// velmora-script on the headless host, comes to the same events, the same
// final Value and the same pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "X11Session.h"
#include "record/X11SessionRecorder.h"
#include "script/ValueFormat.h"
#include "raster/ImageCodec.h"
#include "raster/RasterPicture.h"

namespace velmora::testing {
namespace {

struct Replay {
    int status = -1;
    std::vector<std::string> events;
    std::string finalValue;
    std::string all;
};

// Runs the recording with velmora-script in its folder, a screenshot after it.
Replay RunRecording(const std::filesystem::path& dir, const std::string& script, const std::string& shot) {
    const std::string command = "cd '" + dir.string() + "' && (cat '" + script + "'; echo 'shot " + shot + "') | " +
                                VELMORA_SCRIPT_EXE + " - 2>&1";
    Replay replay;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return replay;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) replay.all += buffer;
    const int status = pclose(pipe);
    replay.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(replay.all);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("event ", 0) == 0) replay.events.push_back(line);
        if (line.rfind("Value = ", 0) == 0) replay.finalValue = line;
    }
    return replay;
}

std::string TextOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RecordedSession : public X11Session {
protected:
    // A fresh folder for the recording and its pictures.
    static std::filesystem::path RecordingFolder() {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("velmora-record-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                          "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }

    // The bar's events as velmora-script prints them.
    static void LogEvents(X11Bar& bar, std::vector<std::string>& live) {
        bar.Site().onEvent = [&live](host::ControlEvent e) {
            live.push_back(e == host::ControlEvent::Scroll ? "event Scroll" : "event Change");
        };
    }

    // The recording, replayed with a screenshot after it, gives the events,
    // the final Value and the pixels the live bar has now.
    static void ExpectReplayedAsLive(const std::filesystem::path& script, X11Bar& bar,
                                     const std::vector<std::string>& live) {
        const std::filesystem::path dir = script.parent_path();
        const raster::PixelImage liveShot = bar.Shot();
        const std::string liveValue = "Value = " + script::FormatNumber(bar.Bar().Value());

        const Replay replay = RunRecording(dir, script.filename().string(), "replay.png");
        const std::string recording = "the recording:\n" + TextOf(script);
        ASSERT_EQ(replay.status, 0) << replay.all << recording;
        EXPECT_EQ(replay.events, live) << recording;
        EXPECT_EQ(replay.finalValue, liveValue) << recording;
        const raster::PixelImage replayShot =
            raster::DecodeImage(raster::ReadFileBytes((dir / "replay.png").string()));
        ASSERT_EQ(replayShot.width, liveShot.width);
        ASSERT_EQ(replayShot.height, liveShot.height);
        int differing = 0;
        for (int y = 0; y < liveShot.height; ++y)
            for (int x = 0; x < liveShot.width; ++x)
                if ((liveShot.At(x, y) & 0xFFFFFF) != (replayShot.At(x, y) & 0xFFFFFF)) ++differing;
        EXPECT_EQ(differing, 0) << "pixels differ between the live window and the replay\n" << recording;
    }
};

TEST_F(RecordedSession, AClickAHoldAndADragReplayToTheSameEventsValueAndPixels) {
    const auto dir = RecordingFolder();

    auto bar = PlaceBar(17, 251);
    // A state of its own for the recording to carry: a range, a look and a
    // picture thumb, and a value away from the start.
    bar->Bar().Max(50);
    bar->Bar().LargeChange(5);
    bar->Bar().StateOver(Etched);
    bar->Bar().ThumbButtonNormal(raster::MakeSolidPicture(17, 30, 0x3366CC));
    bar->Bar().UsePictureThumb(True);
    bar->Bar().Value(10);
    Settle();
    std::vector<std::string> live;
    LogEvents(*bar, live);

    const std::filesystem::path script = dir / "session.vscript";
    auto recorder = std::make_unique<record::X11SessionRecorder>(
        Host(), Form().Window(), std::vector<record::X11SessionRecorder::RecordedBar>{{&bar->Site(), &bar->Bar()}},
        script);

    auto& down = bar->Surface(SurfaceIndex::Picture3);
    MoveOver(down);
    Click();                // one step
    Press();
    Hold(350ms);            // steps at 100, 200 and 300 ms
    Release();              // and one at the release
    auto& thumb = bar->Surface(SurfaceIndex::Picture2);
    MoveOver(thumb, 8, 10);
    Press();
    MoveOver(thumb, 8, 25);  // 15 pixels down
    MoveOver(thumb, 8, 40);  // the thumb followed: 30 more
    Release();
    MoveOffTheForm();
    Hold(60ms);              // the hover look ends
    Settle();
    recorder.reset();

    ASSERT_GE(live.size(), 7u) << "the session raised too few events";
    ExpectReplayedAsLive(script, *bar, live);
    std::filesystem::remove_all(dir);
}

// Notches step the recorded bar where the server gave them to it: over any
// of its parts with no button held, and not over another bar. Each is a
// turn of three lines with its own Change; a notch that crosses the end
// stops there, and at the end a notch is nothing.
TEST_F(RecordedSession, WheelNotchesReplayToTheSameEventsValueAndPixels) {
    const auto dir = RecordingFolder();
    auto bar = PlaceBar(17, 251);
    auto other = PlaceBar(17, 251, BarX + 60, BarY);
    bar->Bar().Max(50);
    bar->Bar().SmallChange(10);
    bar->Bar().Value(10);
    Settle();
    std::vector<std::string> live;
    LogEvents(*bar, live);

    const std::filesystem::path script = dir / "wheel.vscript";
    auto recorder = std::make_unique<record::X11SessionRecorder>(
        Host(), Form().Window(),
        std::vector<record::X11SessionRecorder::RecordedBar>{{&bar->Site(), &bar->Bar()},
                                                             {&other->Site(), &other->Bar()}},
        script);

    // Before any press: the bar is the last one the pointer was over.
    MoveOver(bar->Surface(SurfaceIndex::Picture4), 8, 150);
    for (unsigned notch : {5u, 5u, 5u, 4u}) Wheel(notch);  // 40, 50, nothing, then 20
    MoveOver(bar->Surface(SurfaceIndex::Picture1));
    for (unsigned notch : {7u, 6u, 6u}) Wheel(notch);  // 50, 20, 0
    auto& thumb = bar->Surface(SurfaceIndex::Picture2);
    MoveOver(thumb);
    Press();
    Wheel(5);  // left alone while the thumb is held
    Release();
    MoveOver(other->Surface(SurfaceIndex::Picture4));
    Wheel(5);  // the other bar's
    MoveOver(bar->Surface(SurfaceIndex::Picture3));
    for (int i = 0; i < 5; ++i) Wheel(5);  // 30, 50, and nothing three times at the end
    MoveOffTheForm();
    Hold(60ms);
    Settle();
    recorder.reset();

    EXPECT_EQ(bar->Bar().Value(), 50);
    EXPECT_EQ(live.size(), 8u) << "a Change per notch that moved, none held or on the other bar";
    EXPECT_EQ(other->Changes(), 1);
    const std::string recording = TextOf(script);
    EXPECT_NE(recording.find("\nwheel "), std::string::npos) << recording;
    EXPECT_EQ(recording.find("# a wheel"), std::string::npos) << recording;
    ExpectReplayedAsLive(script, *bar, live);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velmora::testing
