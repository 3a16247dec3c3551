// velmora-demo as a user runs it, on a server of its own: a recording it
// cannot write and a window another client destroys each end the program
// with a message and status 1, rather than a hang or a silent run.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "XvfbServer.h"
#include "support/ScratchFolder.h"

namespace velmora::testing {

namespace {

struct Outcome {
    int status = -1;
    std::string err;
};

// The demo runs for at most `seconds` (a bound for a fault, never the
// expected end) with stderr captured; `whileRunning` acts meanwhile.
class Demo {
public:
    Demo(const std::string& display, std::vector<std::string> args) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 2);
            ::close(fds[0]);
            ::setenv("DISPLAY", display.c_str(), 1);
            std::vector<char*> argv{const_cast<char*>(VELMORA_DEMO_EXE)};
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(VELMORA_DEMO_EXE, argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        err_ = fds[0];
    }
    Outcome Wait() {
        Outcome outcome;
        char buffer[512];
        for (ssize_t n; (n = ::read(err_, buffer, sizeof buffer)) > 0;) outcome.err.append(buffer, size_t(n));
        ::close(err_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return outcome;
    }

private:
    pid_t pid_ = -1;
    int err_ = -1;
};

// The demo's top-level window, once it is there.
Window FindForm(Display* d) {
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(d, children[i], &name) && name) {
            if (std::string(name) == "Velmora1 scrollbars") found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

class DemoProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbServer::Available()) GTEST_SKIP() << "Xvfb is not installed";
        server_ = std::make_unique<XvfbServer>();
        if (!server_->Running()) GTEST_SKIP() << server_->Failure();
    }
    const std::string& Display() const { return server_->DisplayName(); }
    std::unique_ptr<XvfbServer> server_;
};

}  // namespace

TEST_F(DemoProgram, ARecordingItCannotWriteIsRefusedBeforeTheWindowOpens) {
    ScratchFolder folder;
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& target : {fifo, std::string("/dev/full"), folder.Path().string()}) {
        SCOPED_TRACE(target);
        // Before, the FIFO blocked the demo for ever (ended here by the
        // test's timeout) and /dev/full ran it to a status 0.
        const Outcome outcome = Demo(Display(), {"--seconds", "30", "--record", target}).Wait();
        EXPECT_EQ(outcome.status, 1) << outcome.err;
        EXPECT_NE(outcome.err.find(target), std::string::npos) << outcome.err;
    }
}

TEST_F(DemoProgram, AWindowDestroyedByAnotherClientEndsItWithAMessage) {
    Demo demo(Display(), {"--seconds", "60"});
    ::Display* other = XOpenDisplay(Display().c_str());
    ASSERT_NE(other, nullptr);
    Window form = 0;
    // Polled: the demo maps its window when it is ready.
    for (int i = 0; i < 2000 && !form; ++i) {
        form = FindForm(other);
        if (!form) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(form, 0u) << "the demo never opened its window";
    XDestroyWindow(other, form);
    XSync(other, False);
    const Outcome outcome = demo.Wait();
    XCloseDisplay(other);
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_NE(outcome.err.find("destroyed"), std::string::npos) << outcome.err;
}

TEST_F(DemoProgram, RunsWithEveryGallerySkinByNameAndRefusesOneItDoesNotShip) {
    const struct {
        const char* skin;
        int status;
        const char* saidInErr;  // null: nothing is said
    } cases[] = {
        {"slate", 0, nullptr},
        {"pebble", 0, nullptr},
        {"contrast", 0, nullptr},
        {VELMORA_SOURCE_DIR "/resources/skins/pebble", 0, nullptr},
        {"no-such-skin", 1, "no-such-skin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        const Outcome outcome = Demo(Display(), {"--skins", c.skin, "--seconds", "0.2"}).Wait();
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        if (c.saidInErr) EXPECT_NE(outcome.err.find(c.saidInErr), std::string::npos) << outcome.err;
        else EXPECT_EQ(outcome.err, "") << "a shipped skin loads without a warning";
    }
}

}  // namespace velmora::testing
