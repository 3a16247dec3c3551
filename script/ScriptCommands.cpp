// The table of commands, and the reader's step that runs one line's command
// by its row.
#include "script/ScriptCommands.h"

#include <charconv>
#include <limits>

#include <velmora1/Bar.h>
#include <velmora1/Skin.h>

#include "script/ScriptHost.h"
#include "script/ScriptLexer.h"

namespace velmora::script {

namespace {

// Reads the whole word as a decimal int or throws a ScriptError that names the argument by `what`.
// The commands parse through this before they act, so a bad number changes nothing.
int ParseInt(const std::string& word, const char* what) {
    int value = 0;
    const char* begin = word.data();
    const char* end = begin + word.size();
    // from_chars accepts a minus sign but no plus, so the plus is stepped over here.
    if (!word.empty() && *begin == '+') ++begin;
    const auto result = std::from_chars(begin, end, value);
    // Only a word that is a number to its end gets the range message: 3000000000 does, while
    // 3000000000x is reported below as no whole number.
    if (result.ec == std::errc::result_out_of_range && result.ptr == end)
        throw ScriptError(std::string("the number for ") + what + ", " + word + ", is out of range (" +
                          std::to_string(std::numeric_limits<int>::min()) + " to " +
                          std::to_string(std::numeric_limits<int>::max()) + ")");
    // 12px stops at the p, short of the end; an empty word or a lone plus leaves nothing to read.
    if (result.ec != std::errc() || result.ptr != end || begin == end)
        throw ScriptError(std::string("expected a whole number for ") + what + ", got '" + word + "'");
    return value;
}

using Words = std::vector<std::string>;

}  // namespace

// A member, so that the rows' runs may call the host's private steps.
std::span<const Command> ScriptHost::Commands() {
    // Built on the first call and kept for the program's life, so the span and the rows
    // FindCommand points to stay valid. The lambdas capture nothing, which lets them convert to
    // the plain function pointer in `run`; what they need comes in through `host`. The help prints
    // the rows in this order.
    static const Command table[] = {
        {.name = "new",
         .forms = {{"new [W H]", "a new control on a fresh container, W x H pixels (17 x 81)"}},
         .maxArgs = 2,
         .replacesControl = true,
         .run =
             [](ScriptHost& host, const Words& words) {
                 // The counts let 0 to 2 arguments through, but a width without a height, as in
                 // 'new 17', is not a form. Sizes in `words` include the command's name, so two
                 // words mean one argument.
                 if (words.size() == 2) throw WrongUsage{};
                 // Width and height are given together or not at all, so the same test picks both
                 // defaults. Negative sizes parse here and are refused by Place.
                 const int w = words.size() == 3 ? ParseInt(words[1], "the width") : DefaultClientWidth;
                 const int h = words.size() == 3 ? ParseInt(words[2], "the height") : DefaultClientHeight;
                 host.Place(w, h, nullptr);
             }},
        {.name = "load",
         .forms = {{"load FILE [W H]", "the same, its properties read from a saved form"}},
         .minArgs = 1,
         .maxArgs = 3,
         .replacesControl = true,
         .run =
             [](ScriptHost& host, const Words& words) {
                 // 'load FILE 17' has a width but no height: three words, within the counts but
                 // not one of the forms.
                 if (words.size() == 3) throw WrongUsage{};
                 const int w = words.size() == 4 ? ParseInt(words[2], "the width") : DefaultClientWidth;
                 const int h = words.size() == 4 ? ParseInt(words[3], "the height") : DefaultClientHeight;
                 // Load reads the file before it calls Place, so a file that cannot be read leaves
                 // the current control standing.
                 host.Load(host.ResolvePath(words[1]), w, h);
             }},
        {.name = "save",
         .forms = {{"save FILE", "writes the control's properties into a saved form"}},
         .minArgs = 1,
         .maxArgs = 1,
         .run = [](ScriptHost& host, const Words& words) { host.Save(host.ResolvePath(words[1])); }},
        {.name = "let",
         .forms = {{"let NAME VALUE", "assigns a property; a picture: an image file or Nothing"}},
         .minArgs = 2,
         .maxArgs = 2,
         .run = [](ScriptHost& host, const Words& words) { host.Let(words[1], words[2]); }},
        {.name = "skin",
         .forms = {{"skin FOLDER", "draws the bar with a skin folder's pictures for its orientation"}},
         .minArgs = 1,
         .maxArgs = 1,
         .run =
             [](ScriptHost& host, const Words& words) {
                 // Checked first, so that a script without a control hears of that and not of a
                 // problem with the folder.
                 host.RequireControl();
                 const Skin skin = Skin::FromFolder(host.ResolvePath(words[1]));
                 // What the folder holds that no picture takes is said, as a
                 // misnamed file would otherwise leave a bevel without a word.
                 for (const std::string& warning : skin.warnings) host.out_ << "skin: " << warning << "\n";
                 // Set after the warnings are printed, so they are in the output even if the
                 // control then reports an error.
                 host.Bar().SetSkin(skin);
             }},
        {.name = "get",
         .forms = {{"get NAME", "prints a property"}},
         .minArgs = 1,
         .maxArgs = 1,
         .run = [](ScriptHost& host, const Words& words) { host.Get(words[1]); }},
        {.name = "show",
         .forms = {{"show NAME", "prints a record field, a surface, a timer, or Client"}},
         .minArgs = 1,
         .maxArgs = 1,
         .run = [](ScriptHost& host, const Words& words) { host.Show(words[1]); }},
        {.name = "resize",
         .forms = {{"resize W H", "sets the client size and delivers Resize"}},
         .minArgs = 2,
         .maxArgs = 2,
         .run =
             [](ScriptHost& host, const Words& words) {
                 // Both numbers are read before Bar() checks for a control, so a malformed number
                 // is the error reported when both are wrong.
                 const int w = ParseInt(words[1], "the width"), h = ParseInt(words[2], "the height");
                 host.Bar().Resize(w, h);
             }},
        {.name = "move",
         .forms = {{"move X Y", "moves the pointer (client pixels)"}},
         .minArgs = 2,
         .maxArgs = 2,
         .run = [](ScriptHost& host,
                   const Words& words) { host.MovePointer(ParseInt(words[1], "X"), ParseInt(words[2], "Y")); }},
        {.name = "press",
         .forms = {{"press [left|right|middle]", "presses a button at the pointer (left)"}},
         .maxArgs = 1,
         .run = [](ScriptHost& host, const Words& words) { host.Button(words, true); }},
        {.name = "release",
         .forms = {{"release [left|right|middle]", "releases it"}},
         .maxArgs = 1,
         .run = [](ScriptHost& host, const Words& words) { host.Button(words, false); }},
        {.name = "wait",
         .forms = {{"wait MS", "advances the clock, firing the timers that are due"}},
         .minArgs = 1,
         .maxArgs = 1,
         .run =
             [](ScriptHost& host, const Words& words) {
                 const int ms = ParseInt(words[1], "the milliseconds");
                 // Zero is allowed; only a negative time is refused.
                 if (ms < 0) throw ScriptError("wait needs a time of 0 ms or more");
                 if (ms > MaxWaitMs)
                     throw ScriptError("wait " + words[1] + " is longer than the longest wait, " +
                                       std::to_string(MaxWaitMs) + " ms: a script waits in steps of at most that");
                 // desktop_ is null until the first Place, and this run uses it directly instead
                 // of going through Bar(), which would check by itself.
                 host.RequireControl();
                 host.desktop_->Advance(ms);
             }},
        {.name = "wheel",
         .forms = {{"wheel N [LINES]", "one turn of N notches down or right (N < 0: up or left), LINES (3) a notch"}},
         .minArgs = 1,
         .maxArgs = 2,
         .run =
             [](ScriptHost& host, const Words& words) {
                 const int notches = ParseInt(words[1], "the notches");
                 // Compared against both limits and not through an absolute value, which would
                 // overflow for the lowest int. Zero notches pass.
                 if (notches < -MaxWheelNotches || notches > MaxWheelNotches)
                     throw ScriptError("wheel " + words[1] + " is more notches than one turn, " +
                                       std::to_string(MaxWheelNotches) +
                                       " either way: a script turns the wheel in steps of at most that");
                 // The lines are optional; only when they are left out does the default apply.
                 const int lines = words.size() == 3 ? ParseInt(words[2], "the lines per notch") : DefaultWheelLines;
                 if (lines < 1 || lines > MaxWheelLines)
                     throw ScriptError("wheel lines per notch go from 1 to " + std::to_string(MaxWheelLines) +
                                       ", not " + words[2]);
                 // Guards the direct use of desktop_, as in 'wait'. It comes after the range
                 // checks, so a bad number is reported first.
                 host.RequireControl();
                 host.desktop_->TurnWheel(notches, lines);
             }},
        {.name = "cover",
         .forms = {{"cover X Y W H", "opens a window over that rectangle"}},
         .minArgs = 4,
         .maxArgs = 4,
         .run =
             [](ScriptHost& host, const Words& words) {
                 // The four words are parsed as arguments of one call, whose order C++ leaves
                 // open: with two bad numbers, either may be the one reported. Cover itself checks
                 // for the control and refuses a negative size.
                 host.Cover(ParseInt(words[1], "X"), ParseInt(words[2], "Y"), ParseInt(words[3], "the width"),
                            ParseInt(words[4], "the height"));
             }},
        {.name = "uncover",
         .forms = {{"uncover", "closes the last window opened with cover"}},
         .run = [](ScriptHost& host, const Words&) { host.Uncover(); }},
        {.name = "shot",
         .forms = {{"shot FILE.png", "writes the client area as a PNG"}},
         .minArgs = 1,
         .maxArgs = 1,
         .run = [](ScriptHost& host, const Words& words) { host.Shot(host.ResolvePath(words[1])); }},
        {.name = "on",
         .forms = {{"on Scroll|Change [COMMAND...]", "the commands the host runs inside the event; none: no handler"}},
         .minArgs = 1,
         .maxArgs = AnyCount,
         .takesRestOfLine = true,
         .run = [](ScriptHost& host, const Words& words) { host.SetHandler(words); }},
        {.name = "fail",
         .forms = {{"fail CALL [COUNT]", "the next COUNT (1) host calls of that kind fail"},
                   {"fail clear", "ends every fail"}},
         .minArgs = 1,
         .maxArgs = 2,
         .run = [](ScriptHost& host, const Words& words) { host.Fail(words); }},
        {.name = "count",
         .forms = {{"count [NAME...]", "prints the repaints and the host calls since the last count"}},
         .maxArgs = AnyCount,
         .run = [](ScriptHost& host, const Words& words) { host.Count(words); }},
        {.name = "help",
         .forms = {{"help", "this list"}},
         .run = [](ScriptHost& host, const Words&) { host.Help(); }},
        {.name = "properties",
         .forms = {{"properties", "the properties with their types and defaults"}},
         .run = [](ScriptHost& host, const Words&) { host.Properties(); }},
    };
    return table;
}

std::string UsageOf(const Command& command) {
    std::string usage;
    // The bar goes in only between forms, so a command with one form shows its usage alone.
    for (const CommandForm& form : command.forms) usage += (usage.empty() ? "" : " | ") + std::string(form.usage);
    return usage;
}

// The name must match in full; there are no abbreviations. Null is left to the caller to judge:
// Execute reports an unknown command, while RunCommands and SetHandler, which only look for a
// row's flags, carry on.
const Command* FindCommand(const std::string& name) {
    for (const Command& command : ScriptHost::Commands())
        if (EqualsIgnoreCase(name, command.name)) return &command;
    return nullptr;
}

// Needs at least one word, which RunCommands ensures by skipping empty commands between
// separators. Script and host errors from the run pass through to the caller; only WrongUsage is
// translated here.
void ScriptHost::Execute(const std::vector<std::string>& words) {
    const Command* command = FindCommand(words[0]);
    if (!command) throw ScriptError("unknown command '" + words[0] + "'");
    const size_t args = words.size() - 1;
    try {
        // Thrown inside the try so that a wrong count and a run's own WrongUsage end in the same
        // message. Passing this test is also what lets a run index its required words without
        // checking: with minArgs 2, words[1] and words[2] exist. AnyCount as the maximum is never
        // exceeded.
        if (args < command->minArgs || args > command->maxArgs) throw WrongUsage{};
        command->run(*this, words);
    } catch (const WrongUsage&) {
        // A bare 'fail' gives: usage: fail CALL [COUNT] | fail clear.
        throw ScriptError("usage: " + UsageOf(*command));
    }
}

}  // namespace velmora::script
