#pragma once
// The script's commands, one row each: the reader runs a command by its row
// and 'help' prints the rows, so that a command's name, its usage, its help
// and what it does are written in one place.
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace velmora::script {

class ScriptHost;

// One line of the help: a way of writing the command, and what it does.
struct CommandForm {
    const char* usage;
    const char* help;
};

// As many words as the line has.
constexpr size_t AnyCount = std::numeric_limits<size_t>::max();

struct Command {
    const char* name;
    // Most commands are written one way; 'fail' two.
    std::vector<CommandForm> forms;
    // The words after the name; a count outside these is a usage error.
    size_t minArgs = 0, maxArgs = 0;
    // 'on' takes the rest of its line, separators and all: its commands.
    bool takesRestOfLine = false;
    // 'new' and 'load' replace the control, which a handler running inside
    // one of its events may not do.
    bool replacesControl = false;
    // The line's words, the name first. Throws WrongUsage for a line the
    // counts let through that is still not one of the forms.
    void (*run)(ScriptHost& host, const std::vector<std::string>& words) = nullptr;
};

// Thrown by a command's run: the reader reports the command's usage.
struct WrongUsage {};

// The usages of a command's forms, as "fail CALL [COUNT] | fail clear".
std::string UsageOf(const Command& command);

// The row of that name, matched without regard to case; null if none.
const Command* FindCommand(const std::string& name);

}  // namespace velmora::script
