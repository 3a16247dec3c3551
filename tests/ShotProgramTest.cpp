// velmora-shot writes its picture as a form is saved: over an old file it
// leaves exactly the new picture, and onto a FIFO it fails at once, says
// what the path is and leaves the FIFO as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "raster/ImageCodec.h"
#include "support/ScratchFolder.h"

namespace velmora::testing {

namespace {

struct ShotRun {
    int status;
    std::string out;
    std::string err;
};

ShotRun ShotInto(const ScratchFolder& folder) {
    const std::string errFile = folder.File("stderr.txt");
    const std::string command = std::string(VELMORA_SHOT_EXE) + " '" + folder.Path().string() + "' 2>'" + errFile + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, "", "popen failed"};
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, ReadText(errFile)};
}

TEST(ShotProgram, AnOldPictureIsReplacedWhole) {
    const ScratchFolder folder;
    const std::string picture = folder.File("scrollbars.png");
    WriteText(picture, std::string(100000, 'x'));
    const ShotRun run = ShotInto(folder);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, picture + "\n");
    // The two bars side by side with margins, four times enlarged.
    const raster::PixelImage sheet = raster::DecodeImage(raster::ReadFileBytes(picture));
    EXPECT_EQ(sheet.width, (17 + 121 + 30) * 4);
    EXPECT_EQ(sheet.height, (121 + 20) * 4);
}

TEST(ShotProgram, AFifoIsRefusedAtOnceAndStays) {
    const ScratchFolder folder;
    const std::string fifo = folder.File("scrollbars.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader, so that a writer that opened the FIFO would write into it
    // rather than wait for one.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const ShotRun run = ShotInto(folder);
    char byte;
    EXPECT_LE(::read(reader, &byte, 1), 0) << "something was written into the FIFO";
    ::close(reader);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "velmora-shot: Path/File access error: " + fifo + ": cannot replace: it is a FIFO, not a regular file\n");
    struct stat st {};
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace

}  // namespace velmora::testing
