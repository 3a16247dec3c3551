#pragma once
// A session on a real window written down as a script that replays it on the
// headless host: the lines that give a new control the state the live one
// had when the session began, then the pointer's moves, presses, releases
// and wheel notches in client pixels with the times between them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ctlScrollbar.h"
#include "files/StreamFile.h"
#include <velmora1/host/Variant.h>

namespace velmora::script {

// What a new control needs to be like another one.
struct ControlState {
    int clientWidth = 0, clientHeight = 0;
    // The properties that differ from their defaults, in interface order,
    // Value left out; then Value, which is assigned last.
    std::vector<std::pair<std::string, host::Variant>> properties;
    host::Variant value;
};

ControlState CaptureState(const ctlScrollbar& bar, int clientWidth, int clientHeight);

// Written line by line as the session goes and never sought back, so that
// the script may go to a pipe. HostError 75 naming the path, from the
// constructor or any call, when the script cannot be written (a FIFO that
// nothing reads, a device or a folder is refused by the constructor).
class SessionScript {
public:
    explicit SessionScript(std::filesystem::path path);

    void Comment(const std::string& text);
    // "new W H", a "let" for each property (pictures are written to files
    // beside the script and named with the script folder's prefix), "resize
    // W H" once the properties are in (a new control is placed vertical and
    // lengthened to its minimum), then "let Value".
    void State(const ControlState& state);
    // Times are milliseconds of one clock; the first event waits nothing.
    void Move(int x, int y, uint32_t timeMs);
    void Press(int16_t button, uint32_t timeMs);
    void Release(int16_t button, uint32_t timeMs);
    // Notches of the wheel, positive down or right. Notches in one direction
    // with nothing between them, not even time, are one 'wheel' line: it is
    // held back until something else comes, and written then.
    void Wheel(int notches, uint32_t timeMs);
    // The time from the last event to the end of the session, and the final
    // Value.
    void Finish(int64_t restMs);

private:
    void Elapse(uint32_t timeMs);
    void Wait(int64_t ms);
    void Line(const std::string& text);
    void WriteHeldWheel();
    std::string PictureFile(const std::string& property, const host::Variant& value);

    std::filesystem::path path_;
    host::StreamFile out_;
    std::optional<uint32_t> lastTime_;
    std::optional<std::pair<int, int>> lastMove_;
    // The notches of the wheel line not written yet, for the next notch in
    // the same direction to add to.
    std::optional<int> heldNotches_;
};

}  // namespace velmora::script
