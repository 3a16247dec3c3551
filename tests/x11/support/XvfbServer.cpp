/*
 * Starts and stops a private Xvfb as a child process. The constructor walks a range of display
 * numbers, skips those with a lock file, and lets TryDisplay fork a server on each of the others
 * until one is proven to be its own child and to accept connections. From then on pid_ is the
 * single mark of a running server: Running() reads it, and Stop(), called by the destructor, ends
 * the child and resets it.
 */
#include "XvfbServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace velmora::testing {

namespace {

constexpr int FirstDisplay = 90;
// The process id picks the start: pid 12345 gives 12345 % 400 = 345, so the search covers displays
// 435 to 494.
constexpr int DisplaySpread = 400;  // test processes start at different numbers
constexpr int Attempts = 60;
constexpr auto StartTimeout = std::chrono::seconds(20);

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string candidate = dir + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// The pid in an X lock file, or -1.
pid_t LockOwner(int number) {
    std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
    long pid = -1;
    if (!(lock >> pid)) return -1;
    return pid_t(pid);
}

// A trial connection, closed at once. The lock file alone is not enough, as it can exist before
// the server listens on its socket.
bool SocketAccepts(int number) {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

}  // namespace

bool XvfbServer::Available() { return !FindOnPath("Xvfb").empty(); }

XvfbServer::XvfbServer() {
    const int start = FirstDisplay + int(getpid() % DisplaySpread);
    for (int i = 0; i < Attempts && !Running(); ++i) {
        const int number = start + i;
        // A lock file of a live server, or a stale one, is left alone.
        if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
        TryDisplay(number);
    }
    if (!Running() && failure_.empty()) failure_ = "no free display number for Xvfb";
}

XvfbServer::~XvfbServer() { Stop(); }

bool XvfbServer::TryDisplay(int number) {
    const std::string binary = FindOnPath("Xvfb");
    const std::string display = ":" + std::to_string(number);
    const pid_t child = fork();
    if (child < 0) {
        failure_ = "fork failed";
        return false;
    }
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        // With -noreset the server keeps its state when the last client disconnects, so a closed
        // connection does not restart it.
        execl(binary.c_str(), "Xvfb", display.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
              "-noreset", static_cast<char*>(nullptr));
        // _exit, not exit: the child must not run the test process's exit handlers or flush its
        // copied buffers a second time.
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) return false;  // lost the race for this number
        // Ours only when the lock names our child: another server may have
        // won the number while ours was starting.
        if (LockOwner(number) == child && SocketAccepts(number)) {
            pid_ = child;
            displayName_ = display;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The child is killed and then reaped, so that no zombie stays behind while the constructor
    // goes on to the next number.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    failure_ = "Xvfb did not come up on " + display;
    return false;
}

// SIGTERM comes first, so that the server can remove its lock and socket; SIGKILL follows after
// five seconds. The loop also ends when waitpid fails.
void XvfbServer::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
}

}  // namespace velmora::testing
