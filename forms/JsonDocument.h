#pragma once
// A JSON text read into a document in time linear in its length (keys in
// file order for OrderedJson). Nesting deeper than a limit is refused where
// it starts, a key twice in one object once that object is read; either way
// before the rest of the document is built.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace velmora::headless {

using OrderedJson = nlohmann::ordered_json;

// Why a text was refused. `byte` is the offset just past the character at
// fault, as the parser counts it (0 when it gives none).
struct JsonRefusal {
    enum class Kind { Syntax, NumberOutOfRange, DuplicateKey, TooDeep } kind;
    std::size_t byte = 0;
    std::string detail;  // the parser's reason, or the key that occurs twice
};

// Throws JsonRefusal. For OrderedJson (keys in file order) and
// nlohmann::json (keys sorted).
template <class Json>
Json ReadJsonDocument(const std::string& text, int maxDepth);

}  // namespace velmora::headless
