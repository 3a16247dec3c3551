// 'help', 'properties' and the program's --help.
#include "script/ScriptHelp.h"

#include <iomanip>
#include <string>

#include "script/PropertyDefaults.h"
#include "script/ScriptCalls.h"
#include "script/ScriptHost.h"
#include "script/ValueFormat.h"
#include "core/Automation.h"

namespace velmora::script {

namespace {

// Without a default case, a compiler that checks switches can point out a type added to the
// enumeration but not here. The question mark is what such a type would print.
const char* TypeName(automation::PropertyType type) {
    switch (type) {
        case automation::PropertyType::Double: return "Double";
        case automation::PropertyType::Integer: return "Integer";
        case automation::PropertyType::Boolean: return "Boolean";
        case automation::PropertyType::OleColor: return "OLE_COLOR";
        case automation::PropertyType::Picture: return "Picture";
        case automation::PropertyType::OrientType: return "OrientType";
        case automation::PropertyType::EdgeType: return "EdgeType";
    }
    return "?";
}

// An enumeration's default, which the bag may hold as an Integer or a Long.
int32_t EnumValue(const host::Variant& v) {
    // The 16-bit value widens without loss. A variant that holds neither integer type gives -1.
    if (const auto* n = std::get_if<int16_t>(&v)) return *n;
    if (const auto* n = std::get_if<int32_t>(&v)) return *n;
    return -1;
}

}  // namespace

// The widths pad short text and never cut long text: a usage of 32 characters or more would run
// straight into its help, so a longer form needs a wider column.
void PrintCommands(std::ostream& out) {
    out << "commands:\n";
    for (const Command& command : ScriptHost::Commands())
        for (const CommandForm& form : command.forms)
            out << "  " << std::left << std::setw(32) << form.usage << form.help << "\n";
    out << "host calls for fail and count (PictureN.CALL: one surface only):\n";
    for (const CallKind& kind : CallKinds())
        out << "  " << std::left << std::setw(20) << kind.name << std::setw(56) << kind.call << kind.failure << "\n";
    // Written by hand because it has no row in the table: CallPattern knows the name only when
    // 'count' asks.
    out << "  " << std::left << std::setw(20) << "repaints" << "(count only) the repaints\n";
}

// The folder prefix is streamed in from the constant that ResolvePath tests, so the text follows
// it if it changes.
void PrintGrammar(std::ostream& out) {
    out << "usage: velmora-script [--echo] [FILE | -]\n"
           "Runs a script of host commands against a scrollbar on the headless host\n"
           "and prints what the control does. Reads standard input without FILE or with -.\n"
           "  --echo   prints each command, as \"> new 17 251\", before its output\n"
           "  --help   prints this\n"
           "One command a line, or several separated by ';' ('on' takes the rest of\n"
           "its line). Words are separated by spaces; \"a word with spaces\" is quoted;\n"
           "# starts a comment. Names match without regard to case.\n"
           "Paths are relative to the current folder, or with "
        << ScriptFolderPrefix
        << " in front to the script's\n"
           "folder. Coordinates are pixels of the client area; the pointer starts\n"
           "at (-100, -100).\n"
           "Output: 'event Scroll', 'event Change' (a handler's output indented under\n"
           "it), 'changed NAME', 'NAME = VALUE', 'host error N: MESSAGE'.\n";
    PrintCommands(out);
}

// Goes through out_, so inside a handler the list is indented like other handler output.
void ScriptHost::Help() { PrintCommands(out_); }

// Needs no control in the script: the defaults come from one that PropertyDefaults makes for
// itself on first use.
void ScriptHost::Properties() {
    const auto& defaults = PropertyDefaults();
    out_ << std::left << std::setw(18) << "property" << std::setw(11) << "type" << "default\n";
    for (const automation::Property& p : automation::Properties()) {
        const auto found = defaults.find(std::string(p.name));
        // The dash stays for a property that the control does not write when it saves, and which
        // therefore has no default in the map.
        std::string value = "-";
        if (found != defaults.end()) {
            const host::Variant& v = found->second;
            // A picture has no text form here, so its default is printed as Nothing without
            // looking at the value.
            if (p.type == automation::PropertyType::Picture) value = "Nothing";
            else value = FormatVariant(v, p.type == automation::PropertyType::OleColor);
            // An enumeration's number is followed by its member's name in brackets; a number with
            // no member stands alone.
            if (const automation::Enumeration* e = automation::EnumerationOf(p.type))
                if (const automation::EnumMember* m = automation::EnumMemberOfValue(*e, EnumValue(v)))
                    value += " (" + std::string(m->name) + ")";
        }
        // The widths repeat those of the heading and must change with it. OrientType, at 10
        // characters, just fits the type column of 11.
        out_ << std::left << std::setw(18) << p.name << std::setw(11) << TypeName(p.type) << value << "\n";
    }
}

}  // namespace velmora::script
