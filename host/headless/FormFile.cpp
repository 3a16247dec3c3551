/*
 * Turns JSON form text into a property bag and back, for one control of the scrollbar class.
 * Loading parses the text with checks on depth and repeated keys, validates the header, picks the
 * control and converts its properties to Variants. Saving converts the bag's entries to JSON,
 * wraps them in the same document shape and passes the finished text to the atomic replace. Bad
 * content is reported as a HostError whose message says where the trouble lies.
 */
#include "host/headless/FormFile.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "host/HostError.h"
#include "host/headless/AtomicFile.h"
#include "host/headless/Base64.h"
#include "host/raster/ImageCodec.h"
#include "host/raster/RasterPicture.h"

namespace velmora::headless {

namespace {

// Keys keep the order they have in the file and in the bag.
using Json = nlohmann::ordered_json;

[[noreturn]] void FormError(const std::string& message) {
    throw host::HostError(InvalidFormFile, "Invalid file format: " + message);
}

// ---- reading

// A duplicate key, found while parsing; turned into a FormError afterwards.
struct DuplicateKey {
    std::string key;
};

// Thrown out of the parser's callback to stop parsing at once. It carries nothing, since the
// message needs only the fixed limit.
struct DepthExceeded {};

std::string LineAndColumn(const std::string& text, std::size_t byte) {
    // nlohmann counts the characters read, so the offending one is byte - 1.
    const std::size_t at = std::min(byte > 0 ? byte - 1 : 0, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

// The library's reason without its own prefix and position.
std::string ParseReason(const char* what) {
    const std::string s(what);
    // The search for the colon starts at the position text, so that an earlier colon is not taken
    // for the one before the reason. Without a colon the whole message is returned.
    const std::size_t column = s.find("column ");
    const std::size_t colon = s.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? s : s.substr(colon + 2);
}

// The callback leaves the parser by throwing, because returning false would only discard the
// current element and go on. Every exception caught here becomes a FormError naming the source.
Json ParseDocument(const std::string& text, const std::string& source) {
    // Keys seen in each open object, innermost last: a key is always one of
    // the innermost object, since arrays have none.
    std::vector<std::set<std::string>> openObjects;
    auto watch = [&](int depth, nlohmann::json::parse_event_t event, Json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (depth > MaxFormDepth) throw DepthExceeded{};
        // Each object gets its own set of keys, so {"a":{"a":1}} passes while {"a":1,"a":2} is
        // refused. The library by itself accepts a repeated key without complaint.
        if (event == Event::object_start) openObjects.emplace_back();
        else if (event == Event::object_end) openObjects.pop_back();
        else if (event == Event::key && !openObjects.back().insert(parsed.get<std::string>()).second)
            throw DuplicateKey{parsed.get<std::string>()};
        return true;
    };
    // parse_error derives from the library's general exception, so its handler must stay ahead of
    // that one or the line and column would be lost.
    try {
        return Json::parse(text, watch);
    } catch (const nlohmann::json::parse_error& e) {
        FormError(source + ": not valid JSON at " + LineAndColumn(text, e.byte) + ": " + ParseReason(e.what()));
    } catch (const DuplicateKey& d) {
        FormError(source + ": the key \"" + d.key + "\" occurs twice in one object");
    } catch (const nlohmann::json::exception& e) {
        // A number beyond any Double, which the parser refuses without a position.
        FormError(source + ": not valid JSON: " + e.what());
    } catch (const DepthExceeded&) {
        FormError(source + ": nested deeper than " + std::to_string(MaxFormDepth) + " levels");
    }
}

[[noreturn]] void PropertyError(int32_t number, const std::string& where, const std::string& message) {
    // Messages with other numbers bring their own opening words, such as "Invalid picture", so
    // only this number gets the prefix.
    const std::string prefix = number == InvalidFormFile ? "Invalid file format: " : "";
    throw host::HostError(number, prefix + where + ": " + message);
}

// Checks the shape first, then decodes the data, then compares the detected format with the stated
// one, and only then loads the picture. A wrong shape is a form file error, while bad base64 or a
// mismatch is an invalid picture.
host::PictureRef ReadPicture(const Json& object, const std::string& where) {
    const auto type = object.find("type");
    const auto data = object.find("data");
    if (type == object.end() || !type->is_string() || data == object.end() || !data->is_string())
        PropertyError(InvalidFormFile, where, "an object must be a picture with a \"type\" and a \"data\" string");
    const std::string& typeName = type->get_ref<const std::string&>();
    raster::ImageFormat stated;
    if (typeName == "png") stated = raster::ImageFormat::Png;
    else if (typeName == "bmp") stated = raster::ImageFormat::Bmp;
    else PropertyError(InvalidFormFile, where, "picture type \"" + typeName + "\" is neither \"png\" nor \"bmp\"");
    std::optional<std::vector<uint8_t>> bytes = DecodeBase64(data->get_ref<const std::string&>());
    if (!bytes) PropertyError(host::ErrorNumber::InvalidPicture, where, "Invalid picture: the data is not base64");
    raster::ImageFormat actual;
    try {
        actual = raster::DetectImageFormat(*bytes);
    } catch (const host::HostError& e) {
        // Keeps the original error number and adds the property's name, which the image code does
        // not know.
        PropertyError(e.Number(), where, e.what());
    }
    // A PNG image labelled "bmp" is refused here even though its data could be loaded.
    if (actual != stated)
        PropertyError(host::ErrorNumber::InvalidPicture, where, "Invalid picture: the data is not a " + typeName + " image");
    try {
        // The bytes are moved out, so nothing after this may use them.
        return raster::LoadPictureBytes(std::move(*bytes));
    } catch (const host::HostError& e) {
        PropertyError(e.Number(), where, e.what());
    }
}

host::Variant ReadValue(const Json& value, const std::string& where) {
    switch (value.type()) {
        case Json::value_t::null: return host::Variant{};
        case Json::value_t::boolean: return host::VariantBool{value.get<bool>() ? host::True : host::False};
        case Json::value_t::number_integer: {
            // The parser uses this type for negative numbers; those without a minus sign arrive as
            // unsigned. Down to -2147483648 the result is an int32_t, and -2147483649 becomes a
            // double.
            const int64_t n = value.get<int64_t>();
            if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
                return int32_t(n);
            return double(n);
        }
        case Json::value_t::number_unsigned: {
            const uint64_t n = value.get<uint64_t>();
            // 2147483647 stays an int32_t and 2147483648 becomes a double. Above 2^53 a double can
            // no longer hold every whole number, so the value may be rounded.
            if (n <= uint64_t(std::numeric_limits<int32_t>::max())) return int32_t(n);
            return double(n);
        }
        case Json::value_t::number_float: {
            const double d = value.get<double>();
            // The parser gives an infinity for a number beyond any Double.
            if (!std::isfinite(d)) PropertyError(InvalidFormFile, where, "the number is out of range");
            return d;
        }
        case Json::value_t::string: return value.get<std::string>();
        case Json::value_t::object: return ReadPicture(value, where);
        default: PropertyError(InvalidFormFile, where, "a property value cannot be an array");
    }
}

// Returns a pointer into the document, which the caller must keep alive while using it. The first
// control of the class wins, and later ones are not looked at.
const Json* FindScrollbar(const Json& document, const std::string& source) {
    if (!document.is_object()) FormError(source + ": the document is not a JSON object");
    const auto format = document.find("format");
    // A value that is not a string compares unequal, so no separate type check is needed.
    if (format == document.end() || *format != FormFormatName)
        FormError(source + ": \"format\" must be \"" + std::string(FormFormatName) + "\"");
    const auto version = document.find("version");
    // JSON numbers compare by value across types, so without the integer check a fraction-style
    // number equal to the version would pass.
    if (version == document.end() || !version->is_number_integer() || *version != FormFormatVersion)
        FormError(source + ": \"version\" must be " + std::to_string(FormFormatVersion));
    const auto controls = document.find("controls");
    if (controls == document.end() || !controls->is_array()) FormError(source + ": \"controls\" must be an array");
    for (const Json& control : *controls) {
        if (!control.is_object()) continue;
        const auto cls = control.find("class");
        if (cls != control.end() && *cls == ScrollbarClassName) return &control;
    }
    FormError(source + ": no control of class " + std::string(ScrollbarClassName));
}

// ---- writing

Json PictureObject(const host::Picture& picture, const std::string& where) {
    std::vector<uint8_t> bytes;
    raster::ImageFormat format = raster::ImageFormat::Png;
    // Gives null for any other kind of picture, which then falls through to its pixels.
    const auto* raster = dynamic_cast<const raster::RasterPicture*>(&picture);
    if (raster && !raster->EncodedBytes().empty()) {
        // Encoded bytes are written as they are, in their own format, so saving does not encode
        // the image again. Only pictures without them are encoded as PNG.
        bytes = raster->EncodedBytes();
        format = raster->Format();
    } else if (const raster::PixelImage* pixels = picture.Pixels()) {
        bytes = raster::EncodePng(*pixels);
    } else {
        PropertyError(host::ErrorNumber::InvalidPicture, where, "Invalid picture: the picture holds no image");
    }
    Json object = Json::object();
    object["type"] = raster::ImageFormatName(format);
    object["data"] = EncodeBase64(bytes);
    return object;
}

Json WriteValue(const host::Variant& value, const std::string& where) {
    // ReadValue turns null back into an empty Variant. A null picture is also written as null
    // below, so it comes back empty rather than as a picture.
    if (std::holds_alternative<std::monostate>(value)) return nullptr;
    // JSON keeps no integer width, so an int16_t is read back as an int32_t.
    if (auto p = std::get_if<int16_t>(&value)) return *p;
    if (auto p = std::get_if<int32_t>(&value)) return *p;
    if (auto p = std::get_if<double>(&value)) {
        // JSON has no infinities and no NaN; writing null would change the value.
        if (!std::isfinite(*p)) PropertyError(InvalidFormFile, where, "an infinite or undefined number cannot be saved");
        // The library writes a whole double with a decimal point, 5.0 and not 5, so ReadValue
        // gives a double again.
        return *p;
    }
    if (auto p = std::get_if<host::VariantBool>(&value)) return p->value != host::False;
    if (auto p = std::get_if<std::string>(&value)) {
        Json text = *p;
        // Tried for each text on its own so that the error can name the property, which the dump
        // of the whole document could not.
        try {
            (void)text.dump();  // refuses text that is not UTF-8
        } catch (const nlohmann::json::type_error&) {
            PropertyError(InvalidFormFile, where, "the text is not UTF-8");
        }
        return text;
    }
    // The last alternative left: if the Variant gained another type without a branch above,
    // std::get would throw here.
    const host::PictureRef& picture = std::get<host::PictureRef>(value);
    if (!picture) return nullptr;
    return PictureObject(*picture, where);
}

}  // namespace

MemoryPropertyBag ParseForm(const std::string& text, const std::string& sourceName) {
    // Needed for text that does not come through LoadFormFile, which applies the same limit while
    // reading.
    if (text.size() > MaxFormFileBytes)
        FormError(sourceName + ": larger than " + std::to_string(MaxFormFileBytes) + " bytes");
    const Json document = ParseDocument(text, sourceName);
    // The reference points into document, so document must stay in scope until the properties have
    // been read.
    const Json& control = *FindScrollbar(document, sourceName);
    const auto name = control.find("name");
    // The name serves only to make messages clearer, so a missing or non-string one falls back to
    // the class name and is no error.
    const std::string controlName = name != control.end() && name->is_string() ? name->get<std::string>()
                                                                              : std::string(ScrollbarClassName);
    MemoryPropertyBag bag;
    const auto properties = control.find("properties");
    if (properties == control.end()) return bag;  // every property at its default
    if (!properties->is_object()) FormError(sourceName + ": \"properties\" of " + controlName + " must be an object");
    for (const auto& [key, value] : properties->items())
        bag.Set(key, ReadValue(value, sourceName + ": property \"" + key + "\" of " + controlName));
    return bag;
}

// Passes InvalidFormFile as the error for an oversized file, so that it is reported with the same
// number as other malformed forms.
MemoryPropertyBag LoadFormFile(const std::string& path) {
    return ParseForm(ReadFileLimited(path, MaxFormFileBytes, InvalidFormFile), path);
}

std::string FormatForm(const MemoryPropertyBag& bag, const std::string& controlName) {
    // Made an object explicitly: a default Json is null, and for an empty bag that would be
    // written as null, which ParseForm refuses.
    Json properties = Json::object();
    for (const auto& [key, value] : bag.Entries())
        properties[key] = WriteValue(value, "property \"" + key + "\" of " + controlName);
    Json control = Json::object();
    // FindScrollbar looks for this class, while the name is free text.
    control["class"] = ScrollbarClassName;
    control["name"] = controlName;
    control["properties"] = std::move(properties);
    Json document = Json::object();
    document["format"] = FormFormatName;
    document["version"] = FormFormatVersion;
    document["controls"] = Json::array({std::move(control)});
    try {
        return document.dump(2) + "\n";
    } catch (const nlohmann::json::type_error&) {
        // Values were checked one by one above; only a name can be left.
        FormError("a control name or property key is not UTF-8");
    }
}

void SaveFormFile(const std::string& path, const MemoryPropertyBag& bag, const std::string& controlName) {
    // The whole document is made before the disk is touched.
    ReplaceFileAtomically(path, FormatForm(bag, controlName));
}

}  // namespace velmora::headless
