#include "host/headless/JsonDocument.h"

#include <functional>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace velmora::headless {

namespace {

// Builds the document from the parser's events. Values go straight onto
// the end of their container: the library's own builder looks a key up in
// the ordered object before each insertion and scans the parent at each
// object end, which makes a large object or array quadratic to read.
template <class Json>
class DocumentBuilder final : public nlohmann::json_sax<Json> {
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
        // Keys are told apart by their hashes first; only keys of equal hash
        // are compared, with the members the object already has.
        OpenContainer& open = open_.back();
        if (!open.keyHashes.insert(std::hash<std::string>{}(k)).second) {
            for (const auto& member : open.value->template get_ref<const typename Json::object_t&>())
                if (member.first == k) throw JsonRefusal{JsonRefusal::Kind::DuplicateKey, 0, k};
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
    struct OpenContainer {
        Json* value;
        std::unordered_set<std::size_t> keyHashes;  // of an object's keys; empty for an array
    };

    // The place of the next value: the root, the end of the open array, or
    // the end of the open object under the key just read.
    Json* Place(Json&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Json& container = *open_.back().value;
        if (container.is_array()) {
            auto& items = container.template get_ref<typename Json::array_t&>();
            items.push_back(std::move(v));
            return &items.back();
        }
        // The key is new in this object (checked in key()), so it is added
        // without a search.
        auto& members = container.template get_ref<typename Json::object_t&>();
        if constexpr (std::is_same_v<Json, OrderedJson>) {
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
        open_.push_back({placed, {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    int maxDepth_;
    Json root_;
    std::vector<OpenContainer> open_;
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
