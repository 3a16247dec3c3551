/*
 * Writes a live session down as script lines. CaptureState reads a control's properties into a
 * ControlState, State turns that into the lines that set up a new control, and the input calls
 * then add their lines in the order they come. Each input call first hands its time to Elapse,
 * which writes the wait since the one before. Script lines go out through Line, which first writes
 * any held wheel notches so that they keep their place.
 */
#include "script/SessionScript.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "script/PropertyDefaults.h"
#include "script/ScriptHost.h"
#include "script/ScriptLexer.h"
#include "script/ValueFormat.h"
#include "core/Automation.h"
#include "files/AtomicFile.h"
#include "hosts/headless/HeadlessPicture.h"
#include "raster/ImageCodec.h"
#include "raster/RasterPicture.h"

namespace velmora::script {

namespace {

// A value as 'let' reads it back to the same value.
std::string LetText(const automation::Property& property, const host::Variant& value) {
    // Hexadecimal keeps all 32 bits of a colour whose top bit is set: -2147483633 is written as
    // 0x8000000F, which 'let' turns back into the same int32_t.
    if (property.type == automation::PropertyType::OleColor) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%08X", unsigned(std::get<int32_t>(value)));
        return text;
    }
    return FormatVariant(value);
}

const char* ButtonName(int16_t button) {
    if (button == host::MouseButton::Right) return " right";
    if (button == host::MouseButton::Middle) return " middle";
    return "";
}

}  // namespace

ControlState CaptureState(const ctlScrollbar& bar, int clientWidth, int clientHeight) {
    ControlState state;
    state.clientWidth = clientWidth;
    state.clientHeight = clientHeight;
    const auto& defaults = PropertyDefaults();
    for (const automation::Property& p : automation::Properties()) {
        host::Variant value = automation::GetProperty(bar, p.dispId);
        // Kept apart even when it equals its default, since State always writes it.
        if (p.name == "Value") {
            state.value = value;
            continue;
        }
        // A property with no entry among the defaults is recorded too.
        const auto found = defaults.find(std::string(p.name));
        if (found != defaults.end() && host::VariantEquals(value, found->second)) continue;
        state.properties.emplace_back(std::string(p.name), std::move(value));
    }
    return state;
}

// path_ is declared before out_ and so is initialised first; out_ must read path_, as the
// parameter has been moved from.
SessionScript::SessionScript(std::filesystem::path path) : path_(std::move(path)), out_(path_.string()) {}

void SessionScript::Line(const std::string& text) {
    WriteHeldWheel();
    // Written line by line: a session ended by a signal keeps what it did.
    out_.Write(text + "\n");
}

void SessionScript::WriteHeldWheel() {
    if (!heldNotches_) return;
    const int notches = *heldNotches_;
    // Cleared before the call, because Line comes back here first and would otherwise recurse
    // without end.
    heldNotches_.reset();
    Line("wheel " + std::to_string(notches));
}

void SessionScript::Comment(const std::string& text) { Line("# " + text); }

std::string SessionScript::PictureFile(const std::string& property, const host::Variant& value) {
    const auto* ref = std::get_if<host::PictureRef>(&value);
    if (!ref || !*ref) return "Nothing";
    const host::PictureRef picture = headless::Unwrap(*ref);
    std::vector<uint8_t> bytes;
    std::string extension = "png";
    // A picture loaded from a file is written with its own encoded bytes and format; any other
    // with pixels becomes a PNG, and one without pixels counts as Nothing.
    if (const auto* loaded = dynamic_cast<const raster::RasterPicture*>(picture.get())) {
        bytes = loaded->EncodedBytes();
        extension = raster::ImageFormatName(loaded->Format());
    } else if (const raster::PixelImage* pixels = picture->Pixels()) {
        bytes = raster::EncodePng(*pixels);
    } else {
        return "Nothing";
    }
    // For a script run.txt, the property UpButtonNormal gives run.UpButtonNormal.png, named in the
    // script as @/run.UpButtonNormal.png.
    const std::string name = path_.stem().string() + "." + property + "." + extension;
    // Written as a form is saved: only a regular file is replaced, and
    // never left half written.
    headless::ReplaceFileAtomically((path_.parent_path() / name).string(), std::string(bytes.begin(), bytes.end()));
    return ScriptFolderPrefix + name;
}

void SessionScript::State(const ControlState& state) {
    Line("new " + std::to_string(state.clientWidth) + " " + std::to_string(state.clientHeight));
    for (const auto& [name, value] : state.properties) {
        // Dereferenced unchecked: the names must be known properties, as those from CaptureState
        // are.
        const automation::Property& property = *automation::FindProperty(name);
        const std::string text = property.type == automation::PropertyType::Picture ? PictureFile(name, value)
                                                                                   : LetText(property, value);
        Line(JoinWords({"let", name, text}));
    }
    Line("resize " + std::to_string(state.clientWidth) + " " + std::to_string(state.clientHeight));
    Line("let Value " + FormatVariant(state.value));
}

void SessionScript::Wait(int64_t ms) {
    // A long rest in steps that a script may wait.
    for (; ms > 0; ms -= MaxWaitMs) Line("wait " + std::to_string(std::min<int64_t>(ms, MaxWaitMs)));
}

void SessionScript::Elapse(uint32_t timeMs) {
    // Unsigned differences: a server clock that wraps still gives the step.
    if (lastTime_) Wait(uint32_t(timeMs - *lastTime_));
    lastTime_ = timeMs;
}

void SessionScript::Move(int x, int y, uint32_t timeMs) {
    Elapse(timeMs);
    // The time has been written by now, so dropping a repeated position loses no delay.
    if (lastMove_ == std::pair(x, y)) return;
    lastMove_ = std::pair(x, y);
    Line("move " + std::to_string(x) + " " + std::to_string(y));
}

void SessionScript::Press(int16_t button, uint32_t timeMs) {
    Elapse(timeMs);
    Line(std::string("press") + ButtonName(button));
}

void SessionScript::Release(int16_t button, uint32_t timeMs) {
    Elapse(timeMs);
    Line(std::string("release") + ButtonName(button));
}

void SessionScript::Wheel(int notches, uint32_t timeMs) {
    // A wait between notches writes the held line before it.
    Elapse(timeMs);
    // Widened to 64 bits so that the sum cannot overflow. With 998 held, 3 more would pass the
    // limit of 1000: 998 is written and 3 held.
    const bool adds = heldNotches_ && (*heldNotches_ < 0) == (notches < 0) &&
                      std::abs(int64_t{*heldNotches_} + notches) <= MaxWheelNotches;
    if (adds) {
        *heldNotches_ += notches;
        return;
    }
    WriteHeldWheel();
    heldNotches_ = notches;
}

void SessionScript::Finish(int64_t restMs) {
    Wait(restMs);
    // Also writes notches still held when the rest is zero.
    Line("get Value");
}

}  // namespace velmora::script
