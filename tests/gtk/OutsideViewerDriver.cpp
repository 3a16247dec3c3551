// Runs an outside GTK program that shows a text view scrolled by a
// VelmoraScrollbar at its window's right edge, on a private Xvfb, and uses
// it as a person would: the pointer clicks the bar's down arrow, then its
// track, through XTest, and the text is read back from the screen. Passes
// when the text stays put until the first click, the arrow moves it up by
// some rows, the track by more than that, and the program quits with
// status 0 when its window is closed.
//   OutsideViewerDriver PROGRAM [ARGS...]
// Every wait is bounded generously, for a fault, never to time anything.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "XvfbServer.h"

namespace {

using namespace std::chrono_literals;

// The bar's natural thickness; its down arrow is a square of that side at
// the bottom of the bar.
constexpr int BarThicknessPx = 17;
// The text is read this far left of the bar, clear of the view's border.
constexpr int TextMarginPx = 8;
constexpr auto WindowBound = 90s;  // a cold GTK start under a full ctest -j
constexpr auto ChangeBound = 60s;
constexpr auto PollInterval = 50ms;
// The screen is still once this many reads in a row agree.
constexpr int StillReads = 10;

bool WaitFor(const std::function<bool()>& condition, std::chrono::steady_clock::duration bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(PollInterval);
    }
    return true;
}

// The program, started with an environment that keeps it to the private
// server: GDK's X11 backend, no session bus to register its application
// id on (a non-unique application then), and GTK settings of its own.
class Program {
public:
    Program(char** argv, const std::string& display, const std::string& configHome) {
        pid_ = fork();
        if (pid_ != 0) return;
        setenv("DISPLAY", display.c_str(), 1);
        setenv("GDK_BACKEND", "x11", 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velmora-no-bus", 1);
        setenv("GTK_A11Y", "none", 1);
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    ~Program() {
        if (Running()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t Pid() const { return pid_; }
    bool Running() {
        if (pid_ <= 0 || status_) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
        status_ = status;
        return false;
    }
    // How the program ended, in words, once it has.
    std::string Ending() const {
        if (!status_) return "still running";
        if (WIFEXITED(*status_)) return "exit status " + std::to_string(WEXITSTATUS(*status_));
        return "signal " + std::to_string(WTERMSIG(*status_));
    }
    bool ExitedCleanly() const { return status_ && WIFEXITED(*status_) && WEXITSTATUS(*status_) == 0; }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// The program's top-level window, mapped: a child of the root (no window
// manager here) whose _NET_WM_PID is the program's.
Window FindWindowOf(Display* d, pid_t pid) {
    const Atom wmPid = XInternAtom(d, "_NET_WM_PID", False);
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(d, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, children[i], wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data) {
            if (format == 32 && items == 1 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid)
                found = children[i];
            XFree(data);
        }
    }
    if (children) XFree(children);
    return found;
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The text as the screen shows it: one row of pixels per entry.
using Rows = std::vector<std::vector<uint32_t>>;

Rows Read(Display* d, const Rect& area) {
    Rows rows;
    XImage* image = XGetImage(d, DefaultRootWindow(d), area.x, area.y, unsigned(area.width), unsigned(area.height),
                              AllPlanes, ZPixmap);
    if (!image) return rows;
    for (int y = 0; y < area.height; ++y) {
        std::vector<uint32_t>& row = rows.emplace_back();
        for (int x = 0; x < area.width; ++x) row.push_back(uint32_t(XGetPixel(image, x, y) & 0xFFFFFFu));
    }
    XDestroyImage(image);
    return rows;
}

bool ShowsText(const Rows& rows) {
    for (const auto& row : rows)
        for (uint32_t pixel : row)
            if (pixel != rows[0][0]) return true;
    return false;
}

// The screen once it has stopped changing (the program has drawn what it
// will) and, where asked, shows text; nothing within the bound.
std::optional<Rows> ReadStill(Display* d, const Rect& area, std::chrono::steady_clock::duration bound,
                              bool withText = false) {
    Rows last = Read(d, area);
    int agreeing = 0;
    const bool still = WaitFor(
        [&] {
            Rows now = Read(d, area);
            agreeing = now == last ? agreeing + 1 : 0;
            last = std::move(now);
            return agreeing >= StillReads && (!withText || ShowsText(last));
        },
        bound);
    if (!still) return std::nullopt;
    return last;
}

// The text after a scroll is the text before moved up by `shiftPx` rows.
bool MovedUpBy(const Rows& before, const Rows& after, int shiftPx) {
    for (size_t y = 0; y + size_t(shiftPx) < before.size(); ++y)
        if (after[y] != before[y + size_t(shiftPx)]) return false;
    return true;
}

// The smallest upward move in [0, upToPx] that turns `before` into `after`.
std::optional<int> UpwardMove(const Rows& before, const Rows& after, int upToPx) {
    for (int shift = 0; shift <= upToPx; ++shift)
        if (MovedUpBy(before, after, shift)) return shift;
    return std::nullopt;
}

void Click(Display* d, int x, int y) {
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    XTestFakeButtonEvent(d, Button1, True, CurrentTime);
    XTestFakeButtonEvent(d, Button1, False, CurrentTime);
    XSync(d, False);
}

// Asks the program to close its window, as a window manager's close button does.
void Close(Display* d, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window, False, NoEventMask, &event);
    XSync(d, False);
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    return 1;
}

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = std::filesystem::temp_directory_path() / "velmora-outside-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

int Drive(char** programArgv) {
    velmora::testing::XvfbServer server;
    if (!server.Running()) return Fail("no Xvfb (Debian: xvfb): " + server.Failure());
    ScratchDir config;
    if (config.Path().empty()) return Fail("no scratch folder for the program's settings");
    // A blinking cursor would change the text's pixels with no click at all.
    std::filesystem::create_directories(config.Path() + "/gtk-4.0");
    std::ofstream(config.Path() + "/gtk-4.0/settings.ini") << "[Settings]\ngtk-cursor-blink=false\n";

    const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(server.DisplayName().c_str()),
                                                                 XCloseDisplay);
    Display* d = connection.get();
    if (!d) return Fail("cannot open " + server.DisplayName());
    const int screenWidth = DisplayWidth(d, DefaultScreen(d)), screenHeight = DisplayHeight(d, DefaultScreen(d));
    // The pointer starts off where the window will be.
    XTestFakeMotionEvent(d, DefaultScreen(d), screenWidth - 1, screenHeight - 1, CurrentTime);
    XSync(d, False);

    Program program(programArgv, server.DisplayName(), config.Path());
    Window window = 0;
    if (!WaitFor([&] { return (window = FindWindowOf(d, program.Pid())) != 0 || !program.Running(); }, WindowBound) ||
        !window)
        return Fail("no window of the program came up (" + program.Ending() + ")");

    XWindowAttributes attributes;
    Window child = 0;
    Rect frame;
    XGetWindowAttributes(d, window, &attributes);
    XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &frame.x, &frame.y, &child);
    frame.width = attributes.width;
    frame.height = attributes.height;
    if (frame.width <= BarThicknessPx + TextMarginPx || frame.height <= 3 * BarThicknessPx)
        return Fail("the window is too small to hold a text view and a bar: " + std::to_string(frame.width) + "x" +
                    std::to_string(frame.height));
    const int barX = frame.x + frame.width - BarThicknessPx;
    const Rect text{frame.x, frame.y, frame.width - BarThicknessPx - TextMarginPx, frame.height};

    const std::optional<Rows> shown = ReadStill(d, text, ChangeBound, true);
    if (!shown) return Fail("the text view never showed its text at rest");
    // The pointer comes over the down arrow: the window may take the focus
    // and the arrow lights up, but only a click scrolls the text.
    const int arrowX = barX + BarThicknessPx / 2, arrowY = frame.y + frame.height - BarThicknessPx / 2;
    XTestFakeMotionEvent(d, DefaultScreen(d), arrowX, arrowY, CurrentTime);
    XSync(d, False);
    const std::optional<Rows> untouched = ReadStill(d, text, ChangeBound);
    if (!untouched || *untouched != *shown) return Fail("the text moved before any click");

    // The down arrow: one step.
    Click(d, arrowX, arrowY);
    if (!WaitFor([&] { return Read(d, text) != *shown; }, ChangeBound))
        return Fail("a click on the down arrow left the text where it was");
    const std::optional<Rows> stepped = ReadStill(d, text, ChangeBound);
    if (!stepped) return Fail("the text never came to rest after the arrow click");
    const std::optional<int> stepPx = UpwardMove(*shown, *stepped, text.height - 1);
    if (!stepPx || *stepPx == 0)
        return Fail("after the arrow click the text is not the same text moved up");
    std::printf("the down arrow moved the text up %d rows\n", *stepPx);

    // The track below the thumb, which sits near the top of 100 000 lines:
    // one page, farther than any arrow step.
    Click(d, barX + BarThicknessPx / 2, frame.y + frame.height * 2 / 3);
    if (!WaitFor([&] { return Read(d, text) != *stepped; }, ChangeBound))
        return Fail("a click on the track left the text where it was");
    const std::optional<Rows> paged = ReadStill(d, text, ChangeBound);
    if (!paged) return Fail("the text never came to rest after the track click");
    if (const std::optional<int> pagePx = UpwardMove(*stepped, *paged, *stepPx))
        return Fail("the track click moved the text " + std::to_string(*pagePx) + " rows, no more than the arrow's " +
                    std::to_string(*stepPx));
    if (const std::optional<int> pagePx = UpwardMove(*stepped, *paged, text.height - 1))
        std::printf("the track moved the text up %d rows\n", *pagePx);
    else
        std::printf("the track moved the text up by more than it shows of the old page\n");

    Close(d, window);
    if (!WaitFor([&] { return !program.Running(); }, ChangeBound)) return Fail("the program kept running after its window was closed");
    if (!program.ExitedCleanly()) return Fail("the program ended with " + program.Ending());
    std::printf("ok: the outside program scrolled by its bar and quit when closed\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    return Drive(argv + 1);
}
