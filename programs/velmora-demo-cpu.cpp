// velmora-demo-cpu [DEMO] [SECONDS] [SERVER-PID]: how much processor time velmora-demo
// uses while the pointer rests, measured on the X display in DISPLAY. It
// starts the demo, rests the pointer (through XTest) off the bars, over the
// vertical bar's down arrow and over the skinned thumb, and reads the
// demo's user and system time from /proc over each span. While the pointer
// rests over a part, that part's 1 ms hover watch asks the server where the
// pointer is at every tick. Given the X server's pid, it reports the
// server's time too, which answers those questions.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

constexpr const char* DemoTitle = "Velmora1 scrollbars";
// Where the demo puts its parts, in form pixels (see velmora-demo.cpp).
constexpr int DownArrowX = 20 + 8, DownArrowY = 20 + 190 - 8;
// Value 50 of 200 puts the 30-pixel thumb 60 pixels into the 238-pixel travel.
constexpr int SkinnedThumbX = 60 + 16 + 60 + 15, SkinnedThumbY = 20 + 8;
constexpr int RestingX = 300, RestingY = 200;
constexpr auto Settle = std::chrono::seconds(1);

// utime + stime of a process, in clock ticks.
long long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // Fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoll(field);
        if (i == 15) stime = std::stoll(field);
    }
    return utime + stime;
}

Window FindDemo(Display* d) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(d, children[i], &name) && name) {
            XWindowAttributes a{};
            if (std::string(name) == DemoTitle && XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable)
                found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

struct Usage {
    double demoPercent = 0, serverPercent = 0;
};

Usage Measure(pid_t demo, pid_t server, double seconds) {
    const long long demoBefore = CpuTicks(demo), serverBefore = server > 0 ? CpuTicks(server) : 0;
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double perTick = 100.0 / double(sysconf(_SC_CLK_TCK)) / wall;
    Usage usage;
    usage.demoPercent = double(CpuTicks(demo) - demoBefore) * perTick;
    if (server > 0) usage.serverPercent = double(CpuTicks(server) - serverBefore) * perTick;
    return usage;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string demo = argc > 1 ? argv[1]
                                      : (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "velmora-demo")
                                            .string();
    const double seconds = argc > 2 ? std::atof(argv[2]) : 5.0;
    const pid_t server = argc > 3 ? pid_t(std::atol(argv[3])) : 0;
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "velmora-demo-cpu: no X display (set DISPLAY, e.g. to an Xvfb)\n");
        return 1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        execl(demo.c_str(), demo.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Window form = 0;
    for (int i = 0; i < 200 && !(form = FindDemo(d)); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!form) {
        std::fprintf(stderr, "velmora-demo-cpu: the demo window did not appear\n");
        kill(pid, SIGTERM);
        return 1;
    }
    int formX = 0, formY = 0;
    Window child = 0;
    XTranslateCoordinates(d, form, DefaultRootWindow(d), 0, 0, &formX, &formY, &child);
    auto restAt = [&](int x, int y, const char* where) {
        XTestFakeMotionEvent(d, -1, formX + x, formY + y, CurrentTime);
        XSync(d, False);
        std::this_thread::sleep_for(Settle);
        const Usage usage = Measure(pid, server, seconds);
        std::printf("pointer resting %-32s demo %5.1f %% of one core", where, usage.demoPercent);
        if (server > 0) std::printf(", X server %5.1f %%", usage.serverPercent);
        std::printf(" (over %.0f s)\n", seconds);
        std::fflush(stdout);
    };
    restAt(RestingX, RestingY, "on the form, off the bars:");
    restAt(DownArrowX, DownArrowY, "over the bevelled down arrow:");
    restAt(SkinnedThumbX, SkinnedThumbY, "over the skinned thumb:");
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(d);
    return 0;
}
