// 'show NAME': a record field, a surface or a timer, for inspection.
#include <functional>
#include <utility>

#include "script/ScriptHost.h"
#include "script/ScriptLexer.h"
#include "script/ValueFormat.h"

namespace velmora::script {

namespace {

using FieldPrinter = std::function<std::string(const ControlRecord&)>;

// Pairs each field name with a function that prints that field from whatever record it is given.
// The printers hold no record themselves, so one table serves any control placed later.
const std::vector<std::pair<const char*, FieldPrinter>>& RecordFields() {
    // The member pointer is captured by value: the printer is called long after this helper has
    // returned, when a captured reference would dangle.
    auto number = [](double ControlRecord::*field) {
        return FieldPrinter([field](const ControlRecord& r) { return FormatNumber(r.*field); });
    };
    auto flag = [](Boolean ControlRecord::*field) {
        return FieldPrinter([field](const ControlRecord& r) { return FormatBoolean(r.*field); });
    };
    // A picture is only tested for being set; nothing of its content or size is printed.
    auto picture = [](PictureRef ControlRecord::*field) {
        return FieldPrinter([field](const ControlRecord& r) { return std::string(r.*field ? "Picture" : "Nothing"); });
    };
    auto edge = [](EdgeType ControlRecord::*field) {
        return FieldPrinter([field](const ControlRecord& r) { return std::to_string(int32_t(r.*field)); });
    };
    // Built once, on the first call, so the returned reference stays valid between calls.
    // DragOrigin goes through FormatSingle to get the shortest digits of a float: 0.1 prints as
    // 0.1, where the same float widened to double would print as 0.10000000149011612.
    static const std::vector<std::pair<const char*, FieldPrinter>> fields = {
        {"DragOrigin", [](const ControlRecord& r) { return FormatSingle(r.DragOrigin); }},
        {"ThumbPos", number(&ControlRecord::ThumbPos)},
        {"SmallChange", number(&ControlRecord::SmallChange)},
        {"LargeChange", number(&ControlRecord::LargeChange)},
        {"UpPressed", flag(&ControlRecord::UpPressed)},
        {"ThumbGrabbed", flag(&ControlRecord::ThumbGrabbed)},
        {"DownPressed", flag(&ControlRecord::DownPressed)},
        {"PageUpPressed", flag(&ControlRecord::PageUpPressed)},
        {"PageDownPressed", flag(&ControlRecord::PageDownPressed)},
        {"UpButtonNormal", picture(&ControlRecord::UpButtonNormal)},
        {"UpButtonHover", picture(&ControlRecord::UpButtonHover)},
        {"UpButtonDown", picture(&ControlRecord::UpButtonDown)},
        {"DownButtonNormal", picture(&ControlRecord::DownButtonNormal)},
        {"DownButtonHover", picture(&ControlRecord::DownButtonHover)},
        {"DownButtonDown", picture(&ControlRecord::DownButtonDown)},
        {"ThumbButtonNormal", picture(&ControlRecord::ThumbButtonNormal)},
        {"ThumbButtonHover", picture(&ControlRecord::ThumbButtonHover)},
        {"ThumbButtonDown", picture(&ControlRecord::ThumbButtonDown)},
        {"BackgroundPicture", picture(&ControlRecord::BackgroundPicture)},
        {"TrackColor", [](const ControlRecord& r) { return std::to_string(r.TrackColor); }},
        {"Min", number(&ControlRecord::Min)},
        {"Max", number(&ControlRecord::Max)},
        {"Value", number(&ControlRecord::Value)},
        {"PixelsPerUnit", number(&ControlRecord::PixelsPerUnit)},
        {"StateOver", edge(&ControlRecord::StateOver)},
        {"StateNormal", edge(&ControlRecord::StateNormal)},
        {"StateDown", edge(&ControlRecord::StateDown)},
        {"UsePictureUp", flag(&ControlRecord::UsePictureUp)},
        {"UsePictureThumb", flag(&ControlRecord::UsePictureThumb)},
        {"UsePictureDown", flag(&ControlRecord::UsePictureDown)},
        {"Orientation", [](const ControlRecord& r) { return std::to_string(int32_t(r.Orientation)); }},
    };
    return fields;
}

}  // namespace

// Tries record fields first, then surfaces, timers and Client, and the first match wins. A new
// record field named like a surface or timer would therefore hide it. Apart from a surface found
// directly, the printed name is the spelling in the tables here, not the one the script used.
void ScriptHost::Show(const std::string& name) {
    const ctlScrollbar& bar = Control();
    for (const auto& [fieldName, print] : RecordFields())
        if (EqualsIgnoreCase(name, fieldName)) {
            out_ << fieldName << " = " << print(bar.Record()) << "\n";
            return;
        }
    if (headless::HeadlessSurface* s = site_->SurfaceByName(name); s) {
        // The design's names match case-insensitively too.
        out_ << s->Name() << " = " << FormatSingle(s->Left()) << " " << FormatSingle(s->Top()) << " "
             << FormatSingle(s->Width()) << " " << FormatSingle(s->Height()) << "\n";
        return;
    }
    // Reached when the site did not find the name as written: picture2 is shown again as Picture2.
    // The second call must find its surface, so a name added to this list has to be one the site
    // knows exactly as spelled, or Show would call itself without end.
    for (const char* surfaceName : {"Picture1", "Picture2", "Picture3", "Picture4"})
        if (EqualsIgnoreCase(name, surfaceName)) return Show(surfaceName);
    // The result of TimerByName is used without a null check, so every name listed here must be a
    // timer of the site.
    for (const char* timerName : {"tmUp", "tmDn", "tmUp2", "tmDn2", "Tracking1", "Tracking2", "Tracking3"})
        if (EqualsIgnoreCase(name, timerName)) {
            out_ << timerName << " = " << (site_->TimerByName(timerName)->Enabled() ? "Enabled" : "Disabled") << "\n";
            return;
        }
    if (EqualsIgnoreCase(name, "Client")) {
        out_ << "Client = " << FormatSingle(site_->ScaleWidth()) << " " << FormatSingle(site_->ScaleHeight()) << "\n";
        return;
    }
    // Only a name that failed every lookup above gets here.
    throw ScriptError("unknown field, surface or timer '" + name + "'");
}

}  // namespace velmora::script
