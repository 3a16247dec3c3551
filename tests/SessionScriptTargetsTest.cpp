// Where a recorded session may be written: a file, or a pipe that something
// reads, written whole and in order without ever seeking back; a FIFO that
// nothing reads, a device or a folder is refused at once; and a write that
// fails is an error, not a recording that silently ends.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include <velmora1/host/HostError.h>
#include "script/SessionScript.h"
#include "support/HostErrors.h"
#include "support/ScratchFolder.h"

namespace velmora::testing {

namespace {

using script::SessionScript;

// Two notches in one millisecond, then a move: the first wheel line is
// held until the move, so nothing written is ever taken back.
void RecordTwoNotches(SessionScript& session) {
    session.Move(8, 100, 10);
    session.Wheel(1, 10);
    session.Wheel(1, 10);
    session.Move(8, 120, 11);
    session.Wheel(-1, 12);
    session.Finish(0);
}
const char* const TwoNotchesText = "move 8 100\nwheel 2\nwait 1\nmove 8 120\nwait 1\nwheel -1\nget Value\n";

struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int fds[2];
        if (::pipe(fds) == 0) read = fds[0], write = fds[1];
    }
    ~Pipe() {
        CloseRead();
        if (write >= 0) ::close(write);
    }
    void CloseRead() {
        if (read >= 0) ::close(read);
        read = -1;
    }
    std::string WriteEnd() const { return "/proc/self/fd/" + std::to_string(write); }
    std::string ReadAll() {
        ::close(write);
        write = -1;
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(read, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
        return text;
    }
};

}  // namespace

TEST(SessionScriptTargets, AFileAndAPipeGetTheSameWholeScript) {
    ScratchFolder folder;
    {
        SessionScript session(folder.Path() / "session.vscript");
        RecordTwoNotches(session);
    }
    EXPECT_EQ(ReadText(folder.File("session.vscript")), TwoNotchesText);

    Pipe pipe;
    ASSERT_GE(pipe.read, 0);
    {
        SessionScript session(pipe.WriteEnd());
        RecordTwoNotches(session);
    }
    EXPECT_EQ(pipe.ReadAll(), TwoNotchesText);
}

TEST(SessionScriptTargets, WhatCannotBeWrittenIsRefusedAtOnceNamingWhatItIs) {
    ScratchFolder folder;
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* says;
    };
    const Case cases[] = {
        {"/dev/full", "a device"},
        {"/dev/null", "a device"},
        {fifo, "nothing reads"},  // opening it to write would wait for a reader
        {folder.Path().string(), "a folder"},
        {folder.File("no-such-folder/session.vscript"), "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const host::HostError e = HostErrorOf([&] { SessionScript session(c.path); });
        EXPECT_EQ(e.Number(), host::ErrorNumber::PathFileAccess);
        EXPECT_TRUE(Mentions(e, c.path)) << e.what();
        EXPECT_TRUE(Mentions(e, c.says)) << e.what();
    }
}

TEST(SessionScriptTargets, AWriteAfterTheReaderWentAwayIsAnError) {
    // As the recording program does: a gone reader is a failed write, not a
    // signal that ends the process.
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &old);
    Pipe pipe;
    ASSERT_GE(pipe.read, 0);
    SessionScript session(pipe.WriteEnd());
    session.Move(8, 100, 10);
    pipe.CloseRead();
    const host::HostError e = HostErrorOf([&] { session.Move(8, 120, 11); });
    EXPECT_EQ(e.Number(), host::ErrorNumber::PathFileAccess);
    EXPECT_TRUE(Mentions(e, "Broken pipe")) << e.what();
    ::sigaction(SIGPIPE, &old, nullptr);
}

}  // namespace velmora::testing
