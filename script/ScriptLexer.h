#pragma once
// Splits a script line into words: separated by spaces or tabs, a word with
// spaces written in double quotes, '#' starting a comment outside quotes.
// A ';' outside quotes is a word of its own: it separates commands.
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora::script {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline const std::string CommandSeparator = ";";

// Throws ScriptError for an unterminated quote.
std::vector<std::string> SplitWords(const std::string& line);

// The words as a line that splits back into them (quoted where needed).
std::string JoinWords(const std::vector<std::string>& words);

bool EqualsIgnoreCase(const std::string& a, const std::string& b);

}  // namespace velmora::script
