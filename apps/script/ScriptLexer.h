#pragma once
// Splits a script line into words: separated by spaces or tabs, a word with
// spaces written in double quotes, '#' starting a comment outside quotes.
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora::script {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws ScriptError for an unterminated quote.
std::vector<std::string> SplitWords(const std::string& line);

bool EqualsIgnoreCase(const std::string& a, const std::string& b);

}  // namespace velmora::script
