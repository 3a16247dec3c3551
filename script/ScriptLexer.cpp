/*
 * Cuts a script line into words and joins words into a line, with quotes keeping blanks, '#' and
 * ';' inside a word, and compares words without regard to case.
 */
#include "script/ScriptLexer.h"

#include <cctype>

namespace velmora::script {


std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        const char ch = line[i];
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            ++i;
            continue;
        }
        if (ch == '#') break;
        std::string word;
        if (ch == ';') {
            words.push_back(CommandSeparator);
            ++i;
            continue;
        }
        // A quote opens a quoted word only where a word starts; inside a bare word it is an
        // ordinary character. The closing quote ends the word, so "a b"c gives the words a b and
        // c, and "" gives an empty word.
        if (ch == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) throw ScriptError("unterminated quote");
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#' && line[i] != ';')
                word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::string JoinWords(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty()) line += ' ';
        // An empty word needs its quotes, or it would vanish when the line is split. The separator
        // stays bare so that it still divides commands.
        const bool quote =
            word.empty() || (word != CommandSeparator && word.find_first_of(" \t#;") != std::string::npos);
        line += quote ? '"' + word + '"' : word;
    }
    return line;
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace velmora::script
