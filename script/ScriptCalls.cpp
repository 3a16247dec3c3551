// 'fail CALL [COUNT]', 'fail clear' and 'count [NAME...]': host calls that
// the headless host refuses on demand, and how many of each a step made.
#include "script/ScriptCalls.h"

#include <charconv>
#include <vector>

#include "script/ScriptHost.h"
#include "script/ScriptLexer.h"
#include "core/Automation.h"
#include "hostkit/FaultInjector.h"

namespace velmora::script {

namespace {

// Help text for the rows whose refusal reaches the script as an error; the last three rows report
// theirs by returning 0 and say so instead.
constexpr const char* Refused = "host error 5";

// The row order is the order in which the help and a bare 'count' print. In a per-surface row the
// star stands for the surface, so one pattern covers all four. The pattern of PictureSize has its
// dot right after Picture, which keeps it apart from surface calls such as Picture1.Cls.
const CallKind Kinds[] = {
    {"PropertyChanged", "Container.PropertyChanged", false, "the change notification", Refused},
    {"ReadProperty", "Bag.ReadProperty.*", false, "a property-bag read; ReadProperty.KEY for one key", Refused},
    {"WriteProperty", "Bag.WriteProperty.*", false, "a property-bag write; WriteProperty.KEY for one key", Refused},
    {"Container.SetWidth", "Container.SetWidth", false, "the control setting its own width", Refused},
    {"Container.SetHeight", "Container.SetHeight", false, "the control setting its own height", Refused},
    {"SetLeft", "Picture*.SetLeft", true, "placing a surface", Refused},
    {"SetTop", "Picture*.SetTop", true, "placing a surface", Refused},
    {"SetWidth", "Picture*.SetWidth", true, "sizing a surface", Refused},
    {"SetHeight", "Picture*.SetHeight", true, "sizing a surface", Refused},
    {"SetBorderStyle", "Picture*.SetBorderStyle", true, "a surface's border style", Refused},
    {"SetBackColor", "Picture*.SetBackColor", true, "a surface's back colour", Refused},
    {"Cls", "Picture*.Cls", true, "clearing a surface", Refused},
    {"Line", "Picture*.Line", true, "drawing a line", Refused},
    {"PaintPicture", "Picture*.PaintPicture", true, "painting a picture", Refused},
    {"PictureSize", "Picture.*", false, "reading a picture's Width or Height", Refused},
    {"DrawEdge", "DrawEdge", false, "drawing a bevel", "returns 0, draws nothing"},
    {"GetCursorPos", "GetCursorPos", false, "reading the pointer position", "returns 0, fills in nothing"},
    {"WindowFromPoint", "WindowFromPoint", false, "the window at a point", "returns 0: no window"},
};

// Spelled as in the fault injection's names, because CallPattern and Count build exact names from
// these.
constexpr const char* Surfaces[] = {"Picture1", "Picture2", "Picture3", "Picture4"};
// Every repaint starts by clearing the first arrow button, and nothing else
// clears it.
constexpr const char* RepaintPattern = "Picture1.Cls";

// Points into the static table, so the result stays valid. Null is no error yet: CallPattern goes
// on to try the name as two parts.
const CallKind* KindNamed(const std::string& name) {
    for (const CallKind& kind : Kinds)
        if (EqualsIgnoreCase(name, kind.name)) return &kind;
    return nullptr;
}

std::string UnknownCall(const std::string& written) {
    return "unknown host call '" + written + "' ('help' lists them)";
}

// Adds up each recorded operation the pattern covers. With 3 calls of Picture1.Line and 2 of
// Picture2.Line, Picture*.Line gives 5 and Picture1.Line gives 3; a pattern that matches nothing
// gives 0.
int Total(const std::vector<headless::FaultInjector::Count>& calls, const std::string& pattern) {
    int total = 0;
    for (const auto& c : calls)
        if (headless::FaultInjector::Matches(pattern, c.operation)) total += c.calls;
    return total;
}

}  // namespace

std::span<const CallKind> CallKinds() { return Kinds; }

std::string CallPattern(const std::string& written, bool repaints) {
    // Fail passes false here, so 'fail repaints' ends as an unknown call.
    if (repaints && EqualsIgnoreCase(written, "repaints")) return RepaintPattern;
    // The whole name comes before any split: Container.SetWidth has a dot of its own and would
    // otherwise be taken for an object and an operation.
    if (const CallKind* kind = KindNamed(written)) return kind->pattern;
    const size_t dot = written.find('.');
    if (dot == std::string::npos) throw ScriptError(UnknownCall(written));
    const std::string object = written.substr(0, dot), operation = written.substr(dot + 1);
    for (const char* bagCall : {"ReadProperty", "WriteProperty"})
        if (EqualsIgnoreCase(object, bagCall)) {
            // A key that is no property is refused here, as its pattern would simply never match.
            // The pattern takes the property's own spelling, not the script's.
            const automation::Property* property = automation::FindProperty(operation);
            if (!property) throw ScriptError("unknown property '" + operation + "'");
            return std::string("Bag.") + bagCall + "." + std::string(property->name);
        }
    // picture2.line becomes Picture2.Line. A row that is not per surface, as in Picture1.DrawEdge,
    // falls through to the error below.
    for (const char* surface : Surfaces)
        if (EqualsIgnoreCase(object, surface))
            if (const CallKind* kind = KindNamed(operation); kind && kind->perSurface)
                return std::string(surface) + "." + kind->name;
    throw ScriptError(UnknownCall(written));
}

void ScriptHost::Fail(const std::vector<std::string>& words) {
    if (EqualsIgnoreCase(words[1], "clear")) {
        // 'fail clear 3' is within the row's word counts but is neither of its forms.
        if (words.size() != 2) throw WrongUsage{};
        Faults().Clear();
        return;
    }
    const std::string pattern = CallPattern(words[1], false);
    int times = 1;
    if (words.size() == 3) {
        const std::string& text = words[2];
        const auto result = std::from_chars(text.data(), text.data() + text.size(), times);
        // The end pointer rejects trailing text such as 3x, and the last test rejects 0 and
        // negative counts. Unlike ParseInt, this takes no leading plus.
        if (result.ec != std::errc() || result.ptr != text.data() + text.size() || times < 1)
            throw ScriptError("expected a count of 1 or more, got '" + text + "'");
    }
    Faults().Fail(pattern, times);
}

void ScriptHost::Count(const std::vector<std::string>& words) {
    // The names are checked before the counts are taken: a bad line takes
    // nothing away.
    std::vector<std::pair<std::string, std::string>> asked;
    for (size_t i = 1; i < words.size(); ++i) asked.emplace_back(words[i], CallPattern(words[i], true));
    const std::vector<headless::FaultInjector::Count> calls = Faults().TakeCalls();
    if (!asked.empty()) {
        // A call asked for by name is printed even at 0, under the name as the script wrote it;
        // the full list below leaves zeros out.
        for (const auto& [name, pattern] : asked) out_ << name << " " << Total(calls, pattern) << "\n";
        return;
    }
    out_ << "repaints " << Total(calls, RepaintPattern) << "\n";
    for (const CallKind& kind : Kinds) {
        if (!kind.perSurface) {
            if (const int n = Total(calls, kind.pattern)) out_ << kind.name << " " << n << "\n";
            continue;
        }
        // Split by surface, in the PictureN.NAME form that 'fail' and 'count' accept back.
        for (const char* surface : Surfaces) {
            const std::string name = std::string(surface) + "." + kind.name;
            if (const int n = Total(calls, name)) out_ << name << " " << n << "\n";
        }
    }
}

}  // namespace velmora::script
