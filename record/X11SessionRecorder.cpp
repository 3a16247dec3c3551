#include "record/X11SessionRecorder.h"

#include <exception>
#include <string>

#include <X11/Xlib.h>

#include "hosts/x11/X11Wheel.h"

namespace velmora::record {

namespace {

// X buttons 1, 2, 3 are left, middle, right; 4 to 7 are the wheel.
int16_t HostButton(unsigned xButton) {
    switch (xButton) {
        case 1: return host::MouseButton::Left;
        case 2: return host::MouseButton::Middle;
        case 3: return host::MouseButton::Right;
        default: return 0;
    }
}

}  // namespace

X11SessionRecorder::X11SessionRecorder(x11::X11Host& host, x11::XWindowId form, std::vector<RecordedBar> bars,
                                       std::filesystem::path path)
    : host_(host), bars_(std::move(bars)), script_(std::move(path)) {
    for (const RecordedBar& b : bars_)
        states_.push_back(script::CaptureState(*b.bar, int(b.site->ScaleWidth()), int(b.site->ScaleHeight())));
    // The surfaces report the pointer over them; the form is asked for the
    // moves over the rest of it and for the pointer leaving it.
    XWindowAttributes attributes{};
    XGetWindowAttributes(host_.Display(), form, &attributes);
    XSelectInput(host_.Display(), form, attributes.your_event_mask | PointerMotionMask | LeaveWindowMask);
    host_.Watch(this);
    lastEventAt_ = std::chrono::steady_clock::now();
}

X11SessionRecorder::~X11SessionRecorder() {
    host_.Watch(nullptr);
    try {
        Finish();
    } catch (const std::exception& e) {
        // Finish() was not called, or failed: the script keeps what it has.
        host_.ReportError(std::string("the recording is incomplete: ") + e.what());
    }
}

void X11SessionRecorder::HandleEvent(const x11::XEventRef& event) {
    if (finished_) return;
    PointerEvent e{};
    switch (event.type) {
        case MotionNotify:
            e = {Kind::Move, event.xmotion.x_root, event.xmotion.y_root, 0, uint32_t(event.xmotion.time)};
            break;
        case LeaveNotify:
            e = {Kind::Move, event.xcrossing.x_root, event.xcrossing.y_root, 0, uint32_t(event.xcrossing.time)};
            break;
        case ButtonPress:
        case ButtonRelease:
            e = {event.type == ButtonPress ? Kind::Press : Kind::Release, event.xbutton.x_root, event.xbutton.y_root,
                 HostButton(event.xbutton.button), uint32_t(event.xbutton.time)};
            if (!e.button) {
                if (event.type == ButtonRelease || !x11::IsWheelButton(event.xbutton.button)) return;
                e.kind = Kind::Wheel;
                e.button = int16_t(event.xbutton.button);
            }
            break;
        default:
            return;
    }
    lastEventAt_ = std::chrono::steady_clock::now();
    try {
        if (const auto over = BarAt(e.rootX, e.rootY)) lastOver_ = over;
        if (!chosen_) {
            beforeChoice_.push_back(e);
            if (e.kind == Kind::Press) Choose(BarAt(e.rootX, e.rootY));
            return;
        }
        Record(e);
    } catch (const std::exception& failure) {
        // A recording that has lost a line is not the session any more: the
        // loop ends, and the program says why.
        finished_ = true;
        failure_ = std::string("recording stopped: ") + failure.what();
        host_.Quit();
    }
}

void X11SessionRecorder::Choose(std::optional<size_t> bar) {
    chosen_ = bar ? bar : lastOver_ ? lastOver_ : std::optional<size_t>(0);
    const x11::X11Site& site = *bars_[*chosen_].site;
    script_.Comment("a session recorded on a real window, for the bar of " + std::to_string(int(site.ScaleWidth())) +
                    " x " + std::to_string(int(site.ScaleHeight())) + " pixels; replay it with velmora-script");
    script_.State(states_[*chosen_]);
    // The bar's place is read now; the events before the choice were kept
    // in screen pixels.
    for (const PointerEvent& e : beforeChoice_) Record(e);
    beforeChoice_.clear();
}

void X11SessionRecorder::Record(const PointerEvent& e) {
    const host::POINT origin = ClientOrigin(*chosen_);
    const int x = e.rootX - origin.x, y = e.rootY - origin.y;
    switch (e.kind) {
        case Kind::Move: script_.Move(x, y, e.timeMs); break;
        // A press or release happens where the pointer is: move there first.
        case Kind::Press: script_.Move(x, y, e.timeMs), script_.Press(e.button, e.timeMs); break;
        case Kind::Release: script_.Move(x, y, e.timeMs), script_.Release(e.button, e.timeMs); break;
        // Recorded wherever it was turned, as a press is: the replay's host
        // gives it to the control only where the X server gave it to the
        // control's window, under the pointer and with no button held.
        case Kind::Wheel: {
            const bool back = x11::WheelDirectionOfButton(unsigned(e.button)) == host::WheelDirection::Back;
            script_.Move(x, y, e.timeMs), script_.Wheel(back ? -1 : 1, e.timeMs);
            break;
        }
    }
}

std::optional<size_t> X11SessionRecorder::BarAt(int rootX, int rootY) {
    for (size_t i = 0; i < bars_.size(); ++i) {
        const host::POINT origin = ClientOrigin(i);
        const int x = rootX - origin.x, y = rootY - origin.y;
        if (x >= 0 && y >= 0 && x < int(bars_[i].site->ScaleWidth()) && y < int(bars_[i].site->ScaleHeight()))
            return i;
    }
    return std::nullopt;
}

host::POINT X11SessionRecorder::ClientOrigin(size_t bar) {
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(host_.Display(), bars_[bar].site->ClientWindow(), host_.Root(), 0, 0, &x, &y, &child);
    return {x, y};
}

void X11SessionRecorder::Finish() {
    if (finished_) return;
    // Whatever happens below, nothing is written after it.
    finished_ = true;
    if (!chosen_) Choose(std::nullopt);
    const auto rest = std::chrono::steady_clock::now() - lastEventAt_;
    script_.Finish(std::chrono::duration_cast<std::chrono::milliseconds>(rest).count());
}

}  // namespace velmora::record
