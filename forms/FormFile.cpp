/*
 * Turns JSON text into a property bag and a bag back into JSON text. Loading parses the text,
 * finds the scrollbar's control in the document and converts its properties one by one, with a
 * single pixel budget passed through all of them; the bag is filled only after the last conversion
 * has succeeded. Saving checks the pixel total, converts each value and wraps the results in a
 * control and a document. Refusals made here are thrown as host::HostError, and parser refusals
 * and allocation failures during a load are translated into it.
 */
#include "forms/FormFile.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <new>
#include <vector>

#include <velmora1/host/HostError.h>
#include "files/AtomicFile.h"
#include "forms/Base64.h"
#include "forms/JsonDocument.h"
#include "raster/ImageCodec.h"
#include "raster/RasterPicture.h"

namespace velmora::headless {

namespace {

// Keys keep the order they have in the file and in the bag.
using Json = OrderedJson;

[[noreturn]] void FormError(const std::string& message) {
    throw host::HostError(InvalidFormFile, "Invalid file format: " + message);
}

// ---- reading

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
std::string ParseReason(const std::string& s) {
    // The position ends in something like "column 5: ", so the search for the colon starts there.
    // A message without a position is cut at its first ": ", and one without that is returned
    // whole.
    const std::size_t column = s.find("column ");
    const std::size_t colon = s.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? s : s.substr(colon + 2);
}

Json ParseDocument(const std::string& text, const std::string& source) {
    try {
        return ReadJsonDocument<Json>(text, MaxFormDepth);
    } catch (const JsonRefusal& r) {
        // FormError does not return, so no case runs into the next. TooDeep leaves the switch for
        // the error below it, and so would a new kind that has no case here.
        switch (r.kind) {
            case JsonRefusal::Kind::Syntax:
                FormError(source + ": not valid JSON at " + LineAndColumn(text, r.byte) + ": " + ParseReason(r.detail));
            case JsonRefusal::Kind::DuplicateKey:
                FormError(source + ": the key \"" + r.detail + "\" occurs twice in one object");
            case JsonRefusal::Kind::NumberOutOfRange:
                // A number beyond any Double, which the parser refuses without a position.
                FormError(source + ": not valid JSON: " + r.detail);
            case JsonRefusal::Kind::TooDeep:
                break;
        }
        FormError(source + ": nested deeper than " + std::to_string(MaxFormDepth) + " levels");
    }
}

// Keeps the number it is given, so that a picture failure reaches the caller under its own number;
// only InvalidFormFile gets the prefix.
[[noreturn]] void PropertyError(int32_t number, const std::string& where, const std::string& message) {
    const std::string prefix = number == InvalidFormFile ? "Invalid file format: " : "";
    throw host::HostError(number, prefix + where + ": " + message);
}

// A picture a form holds under a key that no control reads as a picture:
// checked like any other, kept as the file's bytes and never decoded, so
// that it costs no memory beyond the text that held it.
class UndecodedPicture final : public host::Picture {
public:
    // The size comes from the pixel counts in the image header, so Width and Height can answer
    // without decoding.
    UndecodedPicture(std::vector<uint8_t> bytes, raster::ImageFormat format, raster::ImageSize size)
        : bytes_(std::move(bytes)),
          format_(format),
          widthHimetric_(raster::PixelsToHimetric(int32_t(size.width))),
          heightHimetric_(raster::PixelsToHimetric(int32_t(size.height))) {}
    int32_t Width() const override { return widthHimetric_; }
    int32_t Height() const override { return heightHimetric_; }
    int32_t Handle() const override { return 0; }
    // Null makes FormatForm leave this picture out of the pixel total, and means that
    // PictureObject has to take EncodedBytes instead.
    const raster::PixelImage* Pixels() const override { return nullptr; }

    const std::vector<uint8_t>& EncodedBytes() const { return bytes_; }
    raster::ImageFormat Format() const { return format_; }

private:
    std::vector<uint8_t> bytes_;
    raster::ImageFormat format_;
    int32_t widthHimetric_, heightHimetric_;
};

// The match is exact, including case. A picture under any other key stays undecoded and outside
// the pixel budget, on load and on save.
bool IsPictureKey(const std::string& key) {
    return std::find(ScrollbarPictureKeys.begin(), ScrollbarPictureKeys.end(), key) != ScrollbarPictureKeys.end();
}

std::string PixelBudgetMessage(int64_t pixels) {
    return "the form's pictures hold " + std::to_string(pixels) + " pixels, more than the " +
           std::to_string(MaxFormPicturePixels) + " a form may hold";
}

// What the pictures read so far have decoded, against the form's budget.
struct PixelBudget {
    // Belongs to one ParseForm call, which hands the same object to each ReadValue so that
    // pictures add up across properties.
    int64_t used = 0;
};

// Goes from cheap checks to costly ones: the two strings, the stated type, the base64, the image
// header and only then the pixels.
host::PictureRef ReadPicture(const Json& object, bool decode, PixelBudget& budget, const std::string& where) {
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
    raster::ImageSize size;
    // The image code does not know which property it is working for, so its errors are thrown
    // again with the same number and the property's place in front.
    try {
        actual = raster::DetectImageFormat(*bytes);
        size = raster::ClaimedImageSize(*bytes);
    } catch (const host::HostError& e) {
        PropertyError(e.Number(), where, e.what());
    }
    if (actual != stated)
        PropertyError(host::ErrorNumber::InvalidPicture, where, "Invalid picture: the data is not a " + typeName + " image");
    // Returns before the budget is charged, since no pixels are made. The bytes can be moved
    // because format and size have already been read from them.
    if (!decode) return std::make_shared<UndecodedPicture>(std::move(*bytes), actual, size);
    // Charged by the size the header claims, before any pixel exists.
    budget.used += size.width * size.height;
    // The total may equal the limit: two pictures claiming 4096 x 4096 give 16777216 + 16777216 =
    // 33554432, which passes, and one more pixel is refused.
    if (budget.used > MaxFormPicturePixels) PropertyError(InvalidFormFile, where, PixelBudgetMessage(budget.used));
    try {
        return raster::LoadPictureBytes(std::move(*bytes));
    } catch (const host::HostError& e) {
        PropertyError(e.Number(), where, e.what());
    }
}

// The JSON kind alone chooses the Variant kind; the key only decides whether a picture is decoded.
// No branch makes an int16_t, so a saved Integer comes back as a Long.
host::Variant ReadValue(const Json& value, bool pictureKey, PixelBudget& budget, const std::string& where) {
    switch (value.type()) {
        case Json::value_t::null: return host::Variant{};
        case Json::value_t::boolean: return host::VariantBool{value.get<bool>() ? host::True : host::False};
        // The parser puts negative integers here and the others under number_unsigned. -2147483648
        // still becomes a Long, -2147483649 a Double.
        case Json::value_t::number_integer: {
            const int64_t n = value.get<int64_t>();
            if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
                return int32_t(n);
            return double(n);
        }
        // 2147483647 is the last Long and 2147483648 becomes a Double. Above 2^53 a Double cannot
        // hold every integer, so such a value may be rounded.
        case Json::value_t::number_unsigned: {
            const uint64_t n = value.get<uint64_t>();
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
        case Json::value_t::object: return ReadPicture(value, pictureKey, budget, where);
        default: PropertyError(InvalidFormFile, where, "a property value cannot be an array");
    }
}

// A comparison with a C string would first make a JSON value of it, in a
// comparison that may not throw: out of memory, that ends the program.
bool IsText(const Json& value, const char* text) {
    // The type is tested first because get_ref throws for a value that is not a string.
    return value.is_string() && value.get_ref<const std::string&>() == text;
}

// Returns a pointer into `document`, which must therefore outlive every use of the result.
const Json* FindScrollbar(const Json& document, const std::string& source) {
    if (!document.is_object()) FormError(source + ": the document is not a JSON object");
    const auto format = document.find("format");
    if (format == document.end() || !IsText(*format, FormFormatName))
        FormError(source + ": \"format\" must be \"" + std::string(FormFormatName) + "\"");
    const auto version = document.find("version");
    // is_number_integer also accepts unsigned numbers, which is how the parser stores 1. A version
    // written as 1.0 is a float and is refused.
    if (version == document.end() || !version->is_number_integer() || *version != FormFormatVersion)
        FormError(source + ": \"version\" must be " + std::to_string(FormFormatVersion));
    const auto controls = document.find("controls");
    if (controls == document.end() || !controls->is_array()) FormError(source + ": \"controls\" must be an array");
    for (const Json& control : *controls) {
        // Entries that are not objects or are of another class are passed over without an error,
        // and the first match ends the search.
        if (!control.is_object()) continue;
        const auto cls = control.find("class");
        if (cls != control.end() && IsText(*cls, ScrollbarClassName)) return &control;
    }
    FormError(source + ": no control of class " + std::string(ScrollbarClassName));
}

// ---- writing

Json PictureObject(const host::Picture& picture, const std::string& where) {
    std::vector<uint8_t> bytes;
    raster::ImageFormat format = raster::ImageFormat::Png;
    const auto* raster = dynamic_cast<const raster::RasterPicture*>(&picture);
    const auto* undecoded = dynamic_cast<const UndecodedPicture*>(&picture);
    // Encoded bytes that a picture already carries are written as they are, in their own format.
    // Pixels() is asked last, because an UndecodedPicture has none and would end in the error
    // below.
    if (raster && !raster->EncodedBytes().empty()) {
        bytes = raster->EncodedBytes();
        format = raster->Format();
    } else if (undecoded) {
        bytes = undecoded->EncodedBytes();
        format = undecoded->Format();
    } else if (const raster::PixelImage* pixels = picture.Pixels()) {
        // `format` still has its initial value Png here, which matches the encoder. A
        // RasterPicture with no encoded bytes also takes this branch.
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
    if (std::holds_alternative<std::monostate>(value)) return nullptr;
    if (auto p = std::get_if<int16_t>(&value)) return *p;
    if (auto p = std::get_if<int32_t>(&value)) return *p;
    if (auto p = std::get_if<double>(&value)) {
        // JSON has no infinities and no NaN; writing null would change the value.
        if (!std::isfinite(*p)) PropertyError(InvalidFormFile, where, "an infinite or undefined number cannot be saved");
        // The library writes a whole Double with a fraction, 200 as 200.0, so ReadValue meets a
        // number_float and gives a Double back.
        return *p;
    }
    // Any value other than host::False is saved as true and reads back as host::True, whatever
    // number it held.
    if (auto p = std::get_if<host::VariantBool>(&value)) return p->value != host::False;
    if (auto p = std::get_if<std::string>(&value)) {
        // Dumped one value at a time so that the error can name the property; the dump of the
        // whole document in FormatForm could not tell which value failed.
        Json text = *p;
        try {
            (void)text.dump();  // refuses text that is not UTF-8
        } catch (const nlohmann::json::type_error&) {
            PropertyError(InvalidFormFile, where, "the text is not UTF-8");
        }
        return text;
    }
    // Whatever is left must be a picture: std::get throws std::bad_variant_access for a kind that
    // has no branch above.
    const host::PictureRef& picture = std::get<host::PictureRef>(value);
    if (!picture) return nullptr;
    return PictureObject(*picture, where);
}

}  // namespace

MemoryPropertyBag ParseForm(const std::string& text, const std::string& sourceName) {
    if (text.size() > MaxFormFileBytes)
        FormError(sourceName + ": larger than " + std::to_string(MaxFormFileBytes) + " bytes");
    // Only an allocation failure is translated here; a HostError passes through with its own
    // number and text.
    try {
        const Json document = ParseDocument(text, sourceName);
        // `control` refers into `document`, so the document has to stay alive until the last value
        // is converted.
        const Json& control = *FindScrollbar(document, sourceName);
        const auto name = control.find("name");
        // The name is used only in error messages and does not enter the bag, so a missing or
        // non-string name is replaced, not refused.
        const std::string controlName = name != control.end() && name->is_string() ? name->get<std::string>()
                                                                                  : std::string(ScrollbarClassName);
        MemoryPropertyBag bag;
        const auto properties = control.find("properties");
        if (properties == control.end()) return bag;  // every property at its default
        if (!properties->is_object())
            FormError(sourceName + ": \"properties\" of " + controlName + " must be an object");
        PixelBudget budget;
        // Collected apart from the bag, in file order. A refused value throws before Assign, so
        // the caller never gets a partly filled bag.
        std::vector<MemoryPropertyBag::Entry> entries;
        entries.reserve(properties->size());
        for (const auto& [key, value] : properties->items())
            entries.emplace_back(key, ReadValue(value, IsPictureKey(key), budget,
                                                sourceName + ": property \"" + key + "\" of " + controlName));
        bag.Assign(std::move(entries));  // the reader has refused a key twice
        return bag;
    } catch (const std::bad_alloc&) {
        // Within the limits above a form fits in memory; a machine short of
        // it gets an error, not an abort.
        throw host::HostError(host::ErrorNumber::OutOfMemory, "Out of memory: " + sourceName);
    }
}

MemoryPropertyBag LoadFormFile(const std::string& path) {
    // The path doubles as the source name, so that refusals in ParseForm name the file.
    return ParseForm(ReadFileLimited(path, MaxFormFileBytes, InvalidFormFile), path);
}

std::string FormatForm(const MemoryPropertyBag& bag, const std::string& controlName) {
    // A save never writes what a load would refuse: the pictures a load
    // decodes are held to the same budget, and the text to the same size.
    int64_t pixels = 0;
    // Counts what ReadPicture would charge: a null reference, a picture without pixels or one
    // under another key adds nothing.
    for (const auto& [key, value] : bag.Entries())
        if (const auto* picture = std::get_if<host::PictureRef>(&value); picture && *picture && IsPictureKey(key))
            if (const raster::PixelImage* image = (*picture)->Pixels())
                pixels += int64_t(image->width) * image->height;
    if (pixels > MaxFormPicturePixels) FormError("cannot save " + controlName + ": " + PixelBudgetMessage(pixels));
    Json properties = Json::object();
    // Appending to the underlying vector avoids the key search that operator[] makes at each
    // insertion, which would be quadratic over a large bag. Nothing here notices a repeat, so the
    // bag's keys must be distinct for ParseForm to accept the text.
    auto& members = properties.get_ref<Json::object_t&>();
    for (const auto& [key, value] : bag.Entries())
        members.emplace_back(key, WriteValue(value, "property \"" + key + "\" of " + controlName));
    Json control = Json::object();
    control["class"] = ScrollbarClassName;
    control["name"] = controlName;
    control["properties"] = std::move(properties);
    Json document = Json::object();
    document["format"] = FormFormatName;
    document["version"] = FormFormatVersion;
    document["controls"] = Json::array({std::move(control)});
    std::string text;
    try {
        text = document.dump(2) + "\n";
    } catch (const nlohmann::json::type_error&) {
        // Values were checked one by one above; only a name can be left.
        FormError("a control name or property key is not UTF-8");
    }
    // Uses the same comparison as ParseForm, indentation and final newline included, so a text of
    // exactly MaxFormFileBytes passes both.
    if (text.size() > MaxFormFileBytes)
        FormError("cannot save " + controlName + ": the form would take " + std::to_string(text.size()) +
                  " bytes, more than the " + std::to_string(MaxFormFileBytes) + " a form may take");
    return text;
}

void SaveFormFile(const std::string& path, const MemoryPropertyBag& bag, const std::string& controlName) {
    // The whole document is made before the disk is touched.
    ReplaceFileAtomically(path, FormatForm(bag, controlName));
}

}  // namespace velmora::headless
