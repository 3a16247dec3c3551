#include "script/ScriptHost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "script/ScriptLexer.h"
#include "script/ValueFormat.h"
#include "hostkit/WheelNotch.h"
#include "files/AtomicFile.h"
#include "hosts/headless/HeadlessPicture.h"
#include "raster/ImageCodec.h"

namespace velmora::script {

namespace {

// A client coordinate on the screen; the sum is taken in 64 bits, so that
// a coordinate near the 32-bit limits lands at the far edge, not around it.
int32_t ScreenCoordinate(int32_t clientOrigin, int coordinate) {
    return int32_t(std::clamp<int64_t>(int64_t{clientOrigin} + coordinate, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// The script's host: each place is made at the size the script asks for (0
// is 0, where an application's bar takes a default), and `placed` runs once
// its surfaces are made, before the control is created on it.
class ScriptPlaces final : public host::ControlHost {
public:
    using Placed = std::function<void(headless::HeadlessSite&)>;
    ScriptPlaces(headless::Desktop& desktop, int width, int height, Placed placed)
        : desktop_(desktop), width_(width), height_(height), placed_(std::move(placed)) {}

    std::unique_ptr<host::ControlPlace> CreatePlace(const host::ControlDesign& design, int32_t, int32_t) override {
        auto site = std::make_unique<headless::HeadlessSite>(desktop_, design, width_, height_);
        placed_(*site);
        return site;
    }

private:
    headless::Desktop& desktop_;
    int width_, height_;
    Placed placed_;
};

int16_t ButtonFromName(const std::string& name) {
    if (EqualsIgnoreCase(name, "left")) return host::MouseButton::Left;
    if (EqualsIgnoreCase(name, "right")) return host::MouseButton::Right;
    if (EqualsIgnoreCase(name, "middle")) return host::MouseButton::Middle;
    throw ScriptError("unknown button '" + name + "' (left, right or middle)");
}

}  // namespace

ScriptHost::ScriptHost(std::ostream& out, std::ostream& err) : indent_(out.rdbuf()), out_(&indent_), err_(err) {
    // Every call is counted from the start, for 'count'.
    faultsBeforeDesktop_.CountCalls(true);
}

ScriptHost::~ScriptHost() { bar_.reset(); }

int ScriptHost::Run(std::istream& input) {
    std::string line;
    int lineNumber = 0;
    while (std::getline(input, line)) {
        ++lineNumber;
        try {
            const std::vector<std::string> words = SplitWords(line);
            if (words.empty()) continue;
            RunCommands(words, false);
            if (handlerError_) throw ScriptError(*std::exchange(handlerError_, std::nullopt));
        } catch (const ScriptError& e) {
            out_.flush();
            err_ << "error: line " << lineNumber << ": " << e.what() << "\n";
            return 2;
        }
    }
    out_.flush();
    return 0;
}

void ScriptHost::RunCommands(const std::vector<std::string>& words, bool stopAtHostError) {
    size_t start = 0;
    while (start < words.size()) {
        const Command* first = FindCommand(words[start]);
        const bool restOfLine = first && first->takesRestOfLine;
        size_t end = start;
        while (end < words.size() && (restOfLine || words[end] != CommandSeparator)) ++end;
        const std::vector<std::string> command(words.begin() + start, words.begin() + end);
        start = end + 1;
        if (command.empty()) continue;
        if (echo_) out_ << "> " << JoinWords(command) << "\n";
        try {
            Execute(command);
        } catch (const host::HostError& e) {
            // Not a script error: the command ends and the script goes on.
            out_ << "host error " << e.Number() << ": " << e.what() << "\n";
            if (stopAtHostError) return;
        }
    }
}

std::string ScriptHost::ResolvePath(const std::string& path) const {
    const std::string prefix = ScriptFolderPrefix;
    if (path.compare(0, prefix.size(), prefix) != 0) return path;
    const std::string rest = path.substr(prefix.size());
    return scriptFolder_.empty() ? rest : (scriptFolder_ / rest).string();
}

void ScriptHost::RequireControl() const {
    if (!bar_) throw ScriptError("no control yet: start with 'new' or 'load'");
}

velmora::Bar& ScriptHost::Bar() {
    RequireControl();
    return *bar_;
}

ctlScrollbar& ScriptHost::Control() { return Bar().Control(); }

void ScriptHost::Place(int width, int height, const headless::MemoryPropertyBag* saved) {
    if (width < 0 || height < 0) throw ScriptError("the size must not be negative");
    // A fresh container on a fresh desktop: the clock starts at 0 and the
    // pointer outside the control. It is made before the old one goes, so
    // that a size the host refuses leaves the old control in place. Armed
    // faults and the call counts carry over, so that a load can meet a
    // refusing bag.
    headless::FaultInjector faults = Faults();
    auto desktop = std::make_unique<headless::Desktop>();
    // The saved values as this host hands them over: its pictures' size
    // reads and every bag call pass the fault injection.
    std::optional<headless::MemoryPropertyBag> bag;
    if (saved) {
        bag.emplace(true, &desktop->Faults());
        for (const auto& [name, value] : saved->Entries()) {
            const auto* picture = std::get_if<host::PictureRef>(&value);
            bag->Set(name, picture ? host::Variant(headless::HandOut(*picture, desktop->Faults())) : value);
        }
    }
    ScriptPlaces places(*desktop, width, height, [&](headless::HeadlessSite& site) {
        // The place is made and the size accepted: the old control goes.
        bar_.reset();
        covers_.clear();
        desktop_ = std::move(desktop);
        site_ = &site;
        // After the host has made its surfaces: only the control's calls
        // meet the faults and are counted.
        desktop_->Faults() = std::move(faults);
        site.onEvent = [this](host::ControlEvent e) { OnEvent(e); };
        site.onPropertyChanged = [this](const std::string& name) { out_ << "changed " << name << "\n"; };
        MovePointer(StartPointerX, StartPointerY);
    });
    // A failed step leaves the control as it stopped (a failed load is
    // followed by no Resize or Show), for the script to look at.
    bar_ = std::make_unique<velmora::Bar>(places, BarOptions{.widthPx = width,
                                                             .heightPx = height,
                                                             .savedForm = bag ? &*bag : nullptr,
                                                             .valueRule = ValueRule::FollowsThumb,
                                                             .failedCreation = FailedCreation::KeepsControl});
    if (const host::HostError* error = bar_->CreationError()) throw *error;
}

void ScriptHost::MovePointer(int x, int y) {
    if (!desktop_) return;
    desktop_->MovePointer(ScreenCoordinate(headless::HeadlessSite::ClientScreenX, x),
                          ScreenCoordinate(headless::HeadlessSite::ClientScreenY, y));
}

void ScriptHost::Button(const std::vector<std::string>& words, bool press) {
    const int16_t button = words.size() > 1 ? ButtonFromName(words[1]) : host::MouseButton::Left;
    RequireControl();
    if (press) desktop_->PressButton(button);
    else desktop_->ReleaseButton(button);
}

void ScriptHost::TurnWheel(int notches) {
    const host::WheelDirection direction = host::WheelDirectionOf(notches);
    for (int i = 0; i < std::abs(notches); ++i) desktop_->TurnWheel(direction);
}

void ScriptHost::Cover(int x, int y, int width, int height) {
    RequireControl();
    if (width < 0 || height < 0) throw ScriptError("the size must not be negative");
    covers_.push_back(&desktop_->OpenCoveringWindow(ScreenCoordinate(headless::HeadlessSite::ClientScreenX, x),
                                                    ScreenCoordinate(headless::HeadlessSite::ClientScreenY, y), width,
                                                    height));
}

void ScriptHost::Uncover() {
    RequireControl();
    if (covers_.empty()) throw ScriptError("nothing is covered");
    desktop_->DestroyWindow(*covers_.back());
    covers_.pop_back();
}

void ScriptHost::Shot(const std::string& path) {
    RequireControl();
    // Written as a form is saved: a shot that fails or is killed midway
    // leaves the old picture whole, and only a regular file is replaced.
    const std::vector<uint8_t> png = raster::EncodePng(site_->Screenshot());
    headless::ReplaceFileAtomically(path, std::string(png.begin(), png.end()));
}

}  // namespace velmora::script
