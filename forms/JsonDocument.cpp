#include "forms/JsonDocument.h"

#include <type_traits>
#include <utility>
#include <vector>

#include "forms/KeyIndex.h"

namespace velmora::headless {

namespace {

// Builds the document from the parser's events. Values go straight onto
// the end of their container: the library's own builder looks a key up in
// the ordered object before each insertion and scans the parent at each
// object end, which makes a large object or array quadratic to read.
template <class Json>
class DocumentBuilder final : public nlohmann::json_sax<Json> {
    static constexpr bool KeepsFileOrder = std::is_same_v<Json, OrderedJson>;

public:
    explicit DocumentBuilder(int maxDepth) : maxDepth_(maxDepth) {}

    using typename nlohmann::json_sax<Json>::number_integer_t;
    using typename nlohmann::json_sax<Json>::number_unsigned_t;
    using typename nlohmann::json_sax<Json>::number_float_t;
    using typename nlohmann::json_sax<Json>::string_t;
    using typename nlohmann::json_sax<Json>::binary_t;

    Json Take() { return std::move(root_); }

    bool null() override { return Add(nullptr); }
    bool boolean(bool v) override { return Add(v); }
    bool number_integer(number_integer_t v) override { return Add(v); }
    bool number_unsigned(number_unsigned_t v) override { return Add(v); }
    bool number_float(number_float_t v, const string_t&) override { return Add(v); }
    bool string(string_t& v) override { return Add(std::move(v)); }
    bool binary(binary_t& v) override { return Add(Json::binary(std::move(v))); }

    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& k) override {
        if constexpr (!KeepsFileOrder) {
            // Keys sorted in a tree find themselves.
            const auto& members = open_.back()->template get_ref<const typename Json::object_t&>();
            if (members.count(k) != 0) throw JsonRefusal{JsonRefusal::Kind::DuplicateKey, 0, k};
        }
        key_ = std::move(k);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        const bool syntax = dynamic_cast<const nlohmann::json::parse_error*>(&e) != nullptr;
        throw JsonRefusal{syntax ? JsonRefusal::Kind::Syntax : JsonRefusal::Kind::NumberOutOfRange, position,
                          e.what()};
    }

private:
    // The place of the next value: the root, the end of the open array, or
    // the end of the open object under the key just read.
    Json* Place(Json&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Json& container = *open_.back();
        if (container.is_array()) {
            auto& items = container.template get_ref<typename Json::array_t&>();
            items.push_back(std::move(v));
            return &items.back();
        }
        // Added without a search: a key twice is refused in key() or, in file
        // order, when the object is complete.
        auto& members = container.template get_ref<typename Json::object_t&>();
        if constexpr (KeepsFileOrder) {
            members.emplace_back(std::move(key_), std::move(v));
            return &members.back().second;
        } else {
            return &members.emplace(std::move(key_), std::move(v)).first->second;
        }
    }

    bool Add(Json&& v) {
        Place(std::move(v));
        return true;
    }

    bool Open(Json&& container) {
        if (int(open_.size()) >= maxDepth_) throw JsonRefusal{JsonRefusal::Kind::TooDeep, 0, ""};
        Json* placed = Place(std::move(container));
        open_.push_back(placed);
        return true;
    }

    bool Close() {
        if constexpr (KeepsFileOrder)
            if (open_.back()->is_object()) RefuseRepeatedKeys(open_.back()->template get_ref<const typename Json::object_t&>());
        open_.pop_back();
        return true;
    }

    // The keys of a complete object are checked in one pass: an object of a
    // million keys is checked several times quicker than key by key, where
    // each look-up would wait for its own cache miss between the parser's steps.
    static void RefuseRepeatedKeys(const typename Json::object_t& members) {
        if (members.size() < 2) return;
        // The members' operator[] takes a key, so they are reached by iterator.
        const auto keyAt = [&members](std::size_t i) -> const std::string& { return members.begin()[i].first; };
        KeyIndex keys;
        if (const std::size_t repeat = keys.IndexAll(members.size(), keyAt); repeat != KeyIndex::NotFound)
            throw JsonRefusal{JsonRefusal::Kind::DuplicateKey, 0, keyAt(repeat)};
    }

    int maxDepth_;
    Json root_;
    std::vector<Json*> open_;  // the containers being read, innermost last
    std::string key_;
};

}  // namespace

template <class Json>
Json ReadJsonDocument(const std::string& text, int maxDepth) {
    DocumentBuilder<Json> builder(maxDepth);
    Json::sax_parse(text, &builder);
    return builder.Take();
}

template OrderedJson ReadJsonDocument<OrderedJson>(const std::string&, int);
template nlohmann::json ReadJsonDocument<nlohmann::json>(const std::string&, int);

}  // namespace velmora::headless
