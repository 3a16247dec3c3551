// velmora-xdrive: moves and presses the X server's pointer with XTest over
// one client's window and reads what that costs the client and the server
// (utime + stime from /proc, all threads), for bench/xcb/run-xcb-bench.
// Coordinates are pixels of the client's top-level window, found by title.
// Every command prints key=value lines.
//
//   velmora-xdrive rest   TITLE X Y SETTLE_S SECONDS CLIENT_PID SERVER_PID
//   velmora-xdrive drag   TITLE X Y LO HI SECONDS RATE CLIENT_PID SERVER_PID PARK_X PARK_Y
//   velmora-xdrive frames TITLE X Y LO HI SECONDS RATE
//
// rest:   the pointer to (X,Y); after SETTLE_S, the processor time of both
//         processes and their context switches over SECONDS.
// drag:   the pointer to (X,Y), button 1 down, then RATE motion events a
//         second for SECONDS, one pixel each along y between LO and HI,
//         paced on absolute deadlines of the monotonic clock, and the
//         release. The totals count from the press until the client has used
//         no processor time for 300 ms after the release (drain_s: how long
//         it went on working through queued moves), per motion event sent.
// frames: the same drag, while the column x = X from LO - 15 to HI + 15 is
//         read back from the root window between the moves: new_frames is
//         how many reads differed from the one before, frames the server
//         showed (reading costs the server time, so no processor time is
//         taken here).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

Display* display;
int formX, formY;

double NowS() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void SleepS(double s) {
    timespec ts{time_t(s), long((s - double(time_t(s))) * 1e9)};
    while (nanosleep(&ts, &ts) != 0) {}
}

// utime + stime in clock ticks, all threads.
long long CpuTicks(int pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14) utime = std::atoll(field.c_str());
        if (n == 15) stime = std::atoll(field.c_str());
    }
    return utime + stime;
}

// Voluntary and involuntary context switches of every thread: how often the
// process slept and woke, at most.
long long Switches(int pid) {
    const std::string task = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(task.c_str());
    if (!dir) return -1;
    long long total = 0;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream f(task + "/" + e->d_name + "/status");
        std::string line;
        while (std::getline(f, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::atoll(line.c_str() + line.find(':') + 1);
    }
    closedir(dir);
    return total;
}

bool TitleIs(Window w, const char* title) {
    char* name = nullptr;
    bool match = false;
    if (XFetchName(display, w, &name) && name) {
        match = std::strcmp(name, title) == 0;
        XFree(name);
    }
    if (match) return true;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, w, XInternAtom(display, "_NET_WM_NAME", False), 0, 256, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success && data) {
        match = std::strcmp(reinterpret_cast<char*>(data), title) == 0;
        XFree(data);
    }
    return match;
}

void FindForm(const char* title) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes a;
            if (TitleIs(children[i], title) && XGetWindowAttributes(display, children[i], &a) &&
                a.map_state == IsViewable)
                found = children[i];
        }
        if (children) XFree(children);
        if (found) {
            Window child;
            XTranslateCoordinates(display, found, DefaultRootWindow(display), 0, 0, &formX, &formY, &child);
            return;
        }
        SleepS(0.05);
    }
    std::fprintf(stderr, "velmora-xdrive: no viewable window titled \"%s\"\n", title);
    std::exit(1);
}

void MoveTo(int x, int y) {
    XTestFakeMotionEvent(display, -1, formX + x, formY + y, CurrentTime);
    XSync(display, False);
}

XImage* Grab(int x, int y, int w, int h) {
    return XGetImage(display, DefaultRootWindow(display), formX + x, formY + y, unsigned(w), unsigned(h), AllPlanes,
                     ZPixmap);
}

bool Same(const XImage* a, const XImage* b) {
    return a->bytes_per_line == b->bytes_per_line &&
           std::memcmp(a->data, b->data, size_t(a->bytes_per_line) * size_t(a->height)) == 0;
}

// Sends the drag's moves; `between` runs while each waits for its time.
template <class Between>
long Drag(int x, int y, int lo, int hi, double seconds, double rate, Between between) {
    MoveTo(x, y);
    SleepS(0.5);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    int pos = y, dir = 1;
    const long total = long(seconds * rate);
    const long stepNs = long(1e9 / rate);
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (long i = 0; i < total; ++i) {
        next.tv_nsec += stepNs;
        while (next.tv_nsec >= 1'000'000'000L) {
            next.tv_nsec -= 1'000'000'000L;
            ++next.tv_sec;
        }
        between(next);
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        if (pos >= hi) dir = -1;
        if (pos <= lo) dir = 1;
        pos += dir;
        XTestFakeMotionEvent(display, -1, formX + x, formY + pos, CurrentTime);
        XFlush(display);
    }
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    return total;
}

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: see the comment at the top of bench/xcb/XDrive.cpp\n");
        return 2;
    }
    display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "velmora-xdrive: cannot open the display\n");
        return 1;
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "velmora-xdrive: the server has no XTest\n");
        return 1;
    }
    const std::string command = argv[1];
    FindForm(argv[2]);
    auto arg = [&](int i) { return std::atof(argv[i]); };
    const double tick = 1.0 / double(sysconf(_SC_CLK_TCK));

    if (command == "rest" && argc == 9) {
        const int client = int(arg(7)), server = int(arg(8));
        MoveTo(int(arg(3)), int(arg(4)));
        SleepS(arg(5));
        const long long c0 = CpuTicks(client), s0 = CpuTicks(server);
        const long long w0 = Switches(client), v0 = Switches(server);
        const double t0 = NowS();
        SleepS(arg(6));
        const double wall = NowS() - t0;
        std::printf("client_pct=%.2f\nserver_pct=%.2f\n", double(CpuTicks(client) - c0) * tick * 100 / wall,
                    double(CpuTicks(server) - s0) * tick * 100 / wall);
        std::printf("client_switches_per_s=%.1f\nserver_switches_per_s=%.1f\n", double(Switches(client) - w0) / wall,
                    double(Switches(server) - v0) / wall);
    } else if (command == "drag" && argc == 13) {
        const int client = int(arg(9)), server = int(arg(10));
        MoveTo(int(arg(3)), int(arg(4)));
        SleepS(0.5);
        const long long c0 = CpuTicks(client), s0 = CpuTicks(server);
        const long sent = Drag(int(arg(3)), int(arg(4)), int(arg(5)), int(arg(6)), arg(7), arg(8), [](const timespec&) {});
        const double released = NowS();
        MoveTo(int(arg(11)), int(arg(12)));
        double lastChange = released;
        long long last = CpuTicks(client);
        for (;;) {
            SleepS(0.02);
            const double t = NowS();
            const long long ticks = CpuTicks(client);
            if (ticks != last) {
                last = ticks;
                lastChange = t;
            }
            if (t - lastChange >= 0.3 || t - released > 20) break;
        }
        const double clientUs = double(CpuTicks(client) - c0) * tick * 1e6, serverUs = double(CpuTicks(server) - s0) * tick * 1e6;
        std::printf("motion_sent=%ld\ndrain_s=%.2f\n", sent, lastChange - released);
        std::printf("client_us_per_motion=%.1f\nserver_us_per_motion=%.1f\n", clientUs / double(sent),
                    serverUs / double(sent));
    } else if (command == "frames" && argc == 9) {
        const int x = int(arg(3)), lo = int(arg(5)), hi = int(arg(6));
        const int top = std::max(0, lo - 15), height = hi + 15 - top;
        XImage* last = nullptr;
        long fresh = 0;
        auto look = [&] {
            XImage* image = Grab(x, top, 1, height);
            if (last && Same(last, image)) {
                XDestroyImage(image);
                return;
            }
            if (last) XDestroyImage(last);
            last = image;
            ++fresh;
        };
        const long sent = Drag(x, int(arg(4)), lo, hi, arg(7), arg(8), [&](const timespec& due) {
            // Reads while the next move's time has not come; one at least.
            do {
                look();
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                if (!Before(now, due)) break;
                timespec soon = now;
                soon.tv_nsec += 100'000;
                if (soon.tv_nsec >= 1'000'000'000L) {
                    soon.tv_nsec -= 1'000'000'000L;
                    ++soon.tv_sec;
                }
                if (!Before(soon, due)) break;
            } while (true);
        });
        SleepS(0.1);
        look();
        if (last) XDestroyImage(last);
        std::printf("motion_sent=%ld\nnew_frames=%ld\n", sent, fresh - 1);
    } else {
        std::fprintf(stderr, "velmora-xdrive: bad command or argument count\n");
        return 2;
    }
    XCloseDisplay(display);
    return 0;
}
