/*
 * Converts the values of property bags and automation calls to typed fields, and compares them.
 * Long, Integer and Boolean conversions mostly pass through VariantToDouble, which hands strings
 * to ParseNumericText, so numeric text is read by the same rules whatever the target. A value that
 * does not fit its target ends in TypeMismatch, whose message names the value's kind through
 * VariantKindName. No state is kept between calls.
 */
#include <velmora1/host/Variant.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <velmora1/host/HostError.h>
#include <velmora1/host/WholeNumbers.h>

namespace velmora::host {

namespace {

[[noreturn]] void TypeMismatch(const Variant& v, const char* target) {
    throw HostError(ErrorNumber::TypeMismatch,
                    std::string("Type mismatch: cannot convert ") + VariantKindName(v) + " to " + target);
}

// Numeric text as an automation host reads it: optional spaces, a decimal
// number, or a hexadecimal &H literal.
bool ParseNumericText(const std::string& text, double& out) {
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    // Empty or blank text is not a number, unlike an Empty variant, which converts to 0.
    if (begin == std::string::npos) return false;
    std::string t = text.substr(begin, end - begin + 1);
    if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h')) {
        std::string digits = t.substr(2);
        // A closing & is allowed, so &HFF& reads as 255.
        if (!digits.empty() && digits.back() == '&') digits.pop_back();
        // Eight digits are 32 bits, so the narrowing below loses nothing. &HFFFF gives 65535,
        // while &HFFFFFFFF gives -1.
        if (digits.empty() || digits.size() > 8) return false;
        // Hex digits only: strtoul alone would also take a sign or spaces ("&H-1").
        for (char c : digits)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        char* stop = nullptr;
        errno = 0;
        unsigned long v = std::strtoul(digits.c_str(), &stop, 16);
        if (*stop != '\0' || errno) return false;
        // &H literals of 32 bits are signed Longs.
        out = double(int32_t(uint32_t(v)));
        return true;
    }
    // Decimal only: no hexadecimal floats, no "inf"/"nan" words.
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
            return false;
    char* stop = nullptr;
    errno = 0;
    out = std::strtod(t.c_str(), &stop);
    // The character filter lets malformed numbers through, such as "1e" or "1-2"; strtod stops
    // early on them and they are refused here.
    if (stop == t.c_str() || *stop != '\0') return false;
    // Text like "1e999" is a number too large, so it raises overflow and not a type mismatch.
    // Underflow may also set ERANGE, but its result is finite and is kept.
    if (errno == ERANGE && std::isinf(out)) ThrowOverflow();
    return true;
}

}  // namespace

const char* VariantKindName(const Variant& v) {
    // The cases follow the order of the alternatives in Variant; changing that order means
    // changing these numbers.
    switch (v.index()) {
        case 0: return "Empty";
        case 1: return "Integer";
        case 2: return "Long";
        case 3: return "Double";
        case 4: return "Boolean";
        case 5: return "String";
        default: return "Object";
    }
}

double VariantToDouble(const Variant& v) {
    // Empty counts as zero, so the numeric conversions and VariantToBoolean accept it, the latter
    // as False.
    if (std::holds_alternative<std::monostate>(v)) return 0.0;
    if (auto p = std::get_if<int16_t>(&v)) return *p;
    if (auto p = std::get_if<int32_t>(&v)) return *p;
    if (auto p = std::get_if<double>(&v)) return *p;
    if (auto p = std::get_if<VariantBool>(&v)) return p->value;
    if (auto p = std::get_if<std::string>(&v)) {
        double d;
        if (ParseNumericText(*p, d)) return d;
        TypeMismatch(v, "Double");
    }
    TypeMismatch(v, "Double");
}

int32_t VariantToLong(const Variant& v) {
    // A Long is returned as it is; the rest go through double and are rounded, so the string "2.5"
    // gives 2.
    if (auto p = std::get_if<int32_t>(&v)) return *p;
    return RoundToLong(VariantToDouble(v));
}

int16_t VariantToInteger(const Variant& v) {
    return RoundToInteger(VariantToDouble(v));
}

Boolean VariantToBoolean(const Variant& v) {
    // Any nonzero stored value comes back as the one constant True.
    if (auto p = std::get_if<VariantBool>(&v)) return p->value ? True : False;
    if (auto p = std::get_if<std::string>(&v)) {
        const std::string& s = *p;
        auto equalsIgnoreCase = [&](const char* word) {
            size_t n = std::char_traits<char>::length(word);
            if (s.size() != n) return false;
            for (size_t i = 0; i < n; ++i)
                if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
            return true;
        };
        // The words match in any letter case but without surrounding spaces. Other strings must be
        // numeric: "0.0" is False, "2" is True, "yes" is a type mismatch.
        if (equalsIgnoreCase("true")) return True;
        if (equalsIgnoreCase("false")) return False;
    }
    // Checked before VariantToDouble, which would refuse a picture too but name Double as the
    // target.
    if (std::holds_alternative<PictureRef>(v)) TypeMismatch(v, "Boolean");
    const double d = VariantToDouble(v);
    if (std::isnan(d)) TypeMismatch(v, "Boolean");
    // Nothing is rounded first, so 0.4 is True.
    return d != 0.0 ? True : False;
}

PictureRef VariantToPicture(const Variant& v) {
    if (std::holds_alternative<std::monostate>(v)) return nullptr;
    if (auto p = std::get_if<PictureRef>(&v)) return *p;
    TypeMismatch(v, "Picture");
}

bool VariantEquals(const Variant& a, const Variant& b) {
    // Empty stands for a null picture here, so it equals Empty and a null reference, but not 0 or
    // an empty string.
    const bool aPicture = std::holds_alternative<PictureRef>(a) || std::holds_alternative<std::monostate>(a);
    const bool bPicture = std::holds_alternative<PictureRef>(b) || std::holds_alternative<std::monostate>(b);
    if (aPicture && bPicture) return VariantToPicture(a) == VariantToPicture(b);
    if (std::holds_alternative<std::string>(a) && std::holds_alternative<std::string>(b))
        return std::get<std::string>(a) == std::get<std::string>(b);
    auto numeric = [](const Variant& v) {
        return std::holds_alternative<int16_t>(v) || std::holds_alternative<int32_t>(v) ||
               std::holds_alternative<double>(v) || std::holds_alternative<VariantBool>(v);
    };
    // Integer 1 equals Double 1.0, but the string "1" equals neither, since text is not parsed for
    // comparison. NaN does not equal itself.
    if (numeric(a) && numeric(b)) return VariantToDouble(a) == VariantToDouble(b);
    return false;
}

}  // namespace velmora::host
