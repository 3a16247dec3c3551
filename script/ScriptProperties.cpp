// 'let' and 'get': properties through the automation surface, as a
// late-bound host would assign and read them.
#include <cerrno>
#include <cstdlib>

#include "script/ScriptHost.h"
#include "script/ScriptLexer.h"
#include "script/ValueFormat.h"
#include "core/Automation.h"
#include "hosts/headless/HeadlessPicture.h"
#include "raster/RasterPicture.h"

namespace velmora::script {

namespace {

const automation::Property& PropertyNamed(const std::string& name) {
    if (const automation::Property* p = automation::FindProperty(name)) return *p;
    throw ScriptError("unknown property '" + name + "'");
}

// A written value as a Variant: True/False, an enumeration member of the
// property's type, a 0x hexadecimal number (colours), a decimal number, or
// else the text itself (which the coercion reads as numeric text or refuses).
host::Variant ParseValue(const automation::Property& property, const std::string& text) {
    if (EqualsIgnoreCase(text, "True")) return host::VariantBool{host::True};
    if (EqualsIgnoreCase(text, "False")) return host::VariantBool{host::False};
    if (const automation::Enumeration* e = automation::EnumerationOf(property.type))
        if (const automation::EnumMember* m = automation::FindEnumMember(*e, text)) return m->value;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        char* stop = nullptr;
        errno = 0;
        const unsigned long long v = std::strtoull(text.c_str() + 2, &stop, 16);
        if (*stop == '\0' && errno == 0 && v <= 0xFFFFFFFFull) return int32_t(uint32_t(v));
        throw ScriptError("'" + text + "' is not a 32-bit hexadecimal number");
    }
    char* stop = nullptr;
    const double d = std::strtod(text.c_str(), &stop);
    const bool decimal = !text.empty() && *stop == '\0' && text.find_first_of("xXpP") == std::string::npos;
    if (decimal) return d;
    return text;
}

}  // namespace

void ScriptHost::Let(const std::string& name, const std::string& value) {
    ctlScrollbar& bar = Control();
    const automation::Property& property = PropertyNamed(name);
    if (property.type == automation::PropertyType::Picture) {
        host::Variant picture;
        if (!EqualsIgnoreCase(value, "Nothing"))
            picture = headless::HandOut(raster::LoadPictureFile(ResolvePath(value)), Faults());
        automation::SetProperty(bar, property.dispId, picture);
        return;
    }
    automation::LetProperty(bar, property.dispId, ParseValue(property, value));
}

void ScriptHost::Get(const std::string& name) {
    const automation::Property& property = PropertyNamed(name);
    const host::Variant value = automation::GetProperty(Control(), property.dispId);
    if (property.type == automation::PropertyType::Picture) {
        out_ << property.name << " = " << (std::holds_alternative<host::PictureRef>(value) ? "Picture" : "Nothing")
             << "\n";
        return;
    }
    out_ << property.name << " = " << FormatVariant(value, property.type == automation::PropertyType::OleColor) << "\n";
}

}  // namespace velmora::script
