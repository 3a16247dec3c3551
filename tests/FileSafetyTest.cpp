// Files a user names for forms and pictures: only regular files are read or
// replaced, nothing blocks on a FIFO or a device, and a save that is
// interrupted leaves nothing of its own behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <velmora1/host/HostError.h>
#include "forms/FormFile.h"
#include "raster/ImageCodec.h"
#include "raster/RasterPicture.h"
#include "support/HostErrors.h"
#include "support/ScratchFolder.h"

namespace velmora::testing {

namespace {

using headless::MemoryPropertyBag;

MemoryPropertyBag BagWithMax(double max) {
    MemoryPropertyBag bag;
    bag.Set("Max", max);
    return bag;
}

}  // namespace

// A folder, a FIFO and a device are refused for what they are, at once:
// opening a FIFO with no writer or reading /dev/zero never blocks or runs
// without end. A picture file past the size limit is refused unread.
TEST(FileReading, OnlyRegularFilesAreReadAndTheMessageSaysWhatTheOtherIs) {
    ScratchFolder folder;
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = folder.File("huge.bmp");
    testing::WriteText(huge, "BM");
    std::filesystem::resize_file(huge, raster::MaxImageFileBytes + 1);  // sparse

    const struct {
        const char* what;
        std::string path;
        int32_t number;
        const char* says;
    } cases[] = {
        {"a folder", folder.Path().string(), host::ErrorNumber::PathFileAccess, "it is a folder"},
        {"a FIFO", fifo, host::ErrorNumber::PathFileAccess, "it is a FIFO"},
        {"a device", "/dev/zero", host::ErrorNumber::PathFileAccess, "it is a device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : {HostErrorOf([&] { raster::LoadPictureFile(c.path); }),
                              HostErrorOf([&] { headless::LoadFormFile(c.path); })}) {
            EXPECT_EQ(e.Number(), c.number) << e.what();
            EXPECT_TRUE(Mentions(e, c.says)) << e.what();
        }
    }
    const host::HostError tooLarge = HostErrorOf([&] { raster::LoadPictureFile(huge); });
    EXPECT_EQ(tooLarge.Number(), host::ErrorNumber::InvalidPicture) << tooLarge.what();
    EXPECT_TRUE(Mentions(tooLarge, "larger than")) << tooLarge.what();
}

// A save over a folder, a FIFO or a device is refused with what it is, and
// the node stays what it was.
TEST(FileSaving, OnlyARegularOrMissingFileIsReplaced) {
    ScratchFolder folder;
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sub = folder.File("sub");
    std::filesystem::create_directory(sub);
    const struct {
        std::string path;
        const char* kind;
    } cases[] = {{fifo, "a FIFO"}, {sub, "a folder"}, {"/dev/null", "a device"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const host::HostError e = HostErrorOf([&] { headless::SaveFormFile(c.path, BagWithMax(5)); });
        EXPECT_EQ(e.Number(), host::ErrorNumber::PathFileAccess) << e.what();
        EXPECT_EQ(std::string(e.what()),
                  "Path/File access error: " + c.path + ": cannot replace: it is " + c.kind + ", not a regular file");
    }
    struct stat st {};
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::stat(sub.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    std::vector<std::string> names = folder.Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"fifo", "sub"}));
}

// Saves killed at any moment leave the form whole, and once the next save
// has run, the folder holds the form and nothing else of ours.
TEST(FileSaving, SavesKilledMidwayLeaveNoTemporaryFilesBehind) {
    ScratchFolder folder;
    const std::string path = folder.File("form.json");
    headless::SaveFormFile(path, BagWithMax(1));
    MemoryPropertyBag large;
    large.Set("Tag", std::string(8 << 20, 'x'));
    for (int attempt = 0; attempt < 12; ++attempt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) headless::SaveFormFile(path, large);
        }
        ::usleep(useconds_t(2000 + 3000 * attempt));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_NO_THROW(headless::LoadFormFile(path)) << "the form was damaged by a killed save";
    }
    headless::SaveFormFile(path, BagWithMax(2));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"form.json"});
    EXPECT_EQ(std::get<double>(*headless::LoadFormFile(path).Find("Max")), 2.0);
}

// What counts as a stale temporary file: ours by name, of a process that no
// longer runs. Files of a running process, and any other file, stay.
TEST(FileSaving, OnlyTemporaryFilesOfEndedSavesAreRemoved) {
    ScratchFolder folder;
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string stale = ".form.json.tmp-" + std::to_string(ended) + "-a1b2c3";
    const std::string running = ".form.json.tmp-1-a1b2c3";  // process 1 always runs
    const std::string others[] = {".form.json.tmp-notapid", ".other.json.tmp-" + std::to_string(ended) + "-a1b2c3",
                                  "notes.txt"};
    for (const std::string& name : {stale, running}) testing::WriteText(folder.File(name), "left over");
    for (const std::string& name : others) testing::WriteText(folder.File(name), "not ours");
    headless::SaveFormFile(folder.File("form.json"), BagWithMax(3));
    std::vector<std::string> names = folder.Names();
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected{"form.json", running, others[0], others[1], others[2]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

}  // namespace velmora::testing
