#pragma once
// Records a session on an X11 form as a script that replays it headless: for
// the bar under the pointer at the first press (without a press, the last bar
// the pointer was over), the state it had when recording began, then every
// pointer move, press, release and wheel notch on the form in that bar's
// client pixels, with the server's times between them.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "script/SessionScript.h"
#include "core/ctlScrollbar.h"
#include <velmora1/x11/X11Host.h>
#include "hosts/x11/X11Site.h"

namespace velmora::record {

class X11SessionRecorder final : public x11::EventTarget {
public:
    struct RecordedBar {
        x11::X11Site* site;
        const ctlScrollbar* bar;
    };
    // Starts watching the host's events; HostError 75 naming the path when
    // the file cannot be written (a FIFO that nothing reads, a device or a
    // folder is refused at once). A write that fails later stops the
    // recording and the host's loop, and Failure() says why.
    X11SessionRecorder(x11::X11Host& host, x11::XWindowId form, std::vector<RecordedBar> bars,
                       std::filesystem::path path);
    ~X11SessionRecorder() override;
    X11SessionRecorder(const X11SessionRecorder&) = delete;
    X11SessionRecorder& operator=(const X11SessionRecorder&) = delete;

    // Writes the end of the session; nothing is recorded after it. Throws
    // what a write raises.
    void Finish();
    // Why the recording stopped before its end, if it did.
    const std::optional<std::string>& Failure() const { return failure_; }

    void HandleEvent(const x11::XEventRef& event) override;

private:
    enum class Kind { Move, Press, Release, Wheel };
    struct PointerEvent {
        Kind kind;
        int rootX, rootY;
        int16_t button;  // the host's; for a wheel notch the X button
        uint32_t timeMs;
    };
    void Record(const PointerEvent& e);
    void Choose(std::optional<size_t> bar);
    std::optional<size_t> BarAt(int rootX, int rootY);
    host::POINT ClientOrigin(size_t bar);

    x11::X11Host& host_;
    std::vector<RecordedBar> bars_;
    std::vector<script::ControlState> states_;  // as recording began
    script::SessionScript script_;
    std::optional<size_t> chosen_;
    std::optional<size_t> lastOver_;
    std::vector<PointerEvent> beforeChoice_;
    std::chrono::steady_clock::time_point lastEventAt_;
    bool finished_ = false;
    std::optional<std::string> failure_;
};

}  // namespace velmora::record
