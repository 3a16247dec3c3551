// The type library text in resources/ read back with a small ODL reader and
// compared with the automation table: the library, its five types and GUIDs,
// every accessor with its identifier, kind, parameter and help string, the
// events and the enumeration members.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Automation.h"

namespace velmora::testing {

namespace {

// ---- a reader for the subset of ODL a type library of this kind uses

struct Token {
    // Text marks quoted strings, held without their quotes, so the reader can tell the string "}"
    // from a closing brace.
    enum Kind { Word, Text, Punct } kind;
    std::string text;
};

// Splits the source in one pass: blanks and comments vanish, quoted strings become Text, runs of
// word characters become Word, and whatever is left becomes a Punct of one character. An
// unterminated comment or string throws instead of giving a shortened list.
std::vector<Token> Tokenize(const std::string& src) {
    std::vector<Token> out;
    size_t i = 0;
    // Dashes, dots and stars count as word characters, so a bare GUID, 1.0, -1 and Picture* each
    // arrive as one token. ReadMethod relies on this when it reads a pointer type as a single
    // word.
    auto wordChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '*';
    };
    while (i < src.size()) {
        const char c = src[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (src.compare(i, 2, "//") == 0) {
            // The newline itself is left for the blank branch. A comment on a last line without a
            // newline ends at the end of the text.
            i = src.find('\n', i);
            if (i == std::string::npos) i = src.size();
        } else if (src.compare(i, 2, "/*") == 0) {
            i = src.find("*/", i);
            if (i == std::string::npos) throw std::runtime_error("unterminated comment");
            i += 2;
        } else if (c == '"') {
            std::string text;
            for (++i; i < src.size() && src[i] != '"'; ++i) {
                // A backslash is dropped and the character after it is taken literally, so an
                // escaped quote does not end the string.
                if (src[i] == '\\' && i + 1 < src.size()) ++i;
                text += src[i];
            }
            if (i >= src.size()) throw std::runtime_error("unterminated string");
            ++i;
            out.push_back({Token::Text, text});
        } else if (wordChar(c)) {
            size_t j = i;
            while (j < src.size() && wordChar(src[j])) ++j;
            out.push_back({Token::Word, src.substr(i, j - i)});
            i = j;
        } else {
            out.push_back({Token::Punct, std::string(1, c)});
            ++i;
        }
    }
    return out;
}

// Attributes in brackets: `name` or `name(argument)`.
struct Attributes {
    // An attribute without an argument is stored with an empty string, and a repeated name keeps
    // its last argument.
    std::map<std::string, std::string> items;
    bool Has(const std::string& name) const { return items.count(name) > 0; }
    // Gives nullopt for a missing attribute and an empty string for one written without an
    // argument, so callers can tell the two apart.
    std::optional<std::string> Arg(const std::string& name) const {
        auto it = items.find(name);
        if (it == items.end()) return std::nullopt;
        return it->second;
    }
};

struct Parameter {
    Attributes attrs;
    // The name stays empty when the declaration gives just a type.
    std::string type, name;
};

struct Method {
    Attributes attrs;
    std::string returnType, name;
    std::vector<Parameter> params;
};

struct EnumDecl {
    Attributes attrs;
    std::string name;
    std::vector<std::pair<std::string, int32_t>> members;
};

struct TypeDecl {
    std::string keyword;  // interface, dispinterface, coclass
    Attributes attrs;
    std::string name, base;
    std::vector<Method> methods;
    std::vector<std::pair<Attributes, std::string>> entries;  // coclass: [attrs] keyword name
};

struct Library {
    Attributes attrs;
    std::string name;
    std::vector<EnumDecl> enums;
    std::vector<TypeDecl> types;

    // The pointer refers into this library's own vector, so it is valid while the library lives
    // and types is not changed. The result is null when no type has both the keyword and the name.
    const TypeDecl* Find(const std::string& keyword, const std::string& typeName) const {
        for (const auto& t : types)
            if (t.keyword == keyword && t.name == typeName) return &t;
        return nullptr;
    }
    const EnumDecl* FindEnum(std::string_view enumName) const {
        for (const auto& e : enums)
            if (e.name == enumName) return &e;
        return nullptr;
    }
};

// A recursive descent reader: each Read method starts at pos_, consumes the construct it is named
// for and leaves pos_ just after it. Choices are made by looking at the current token, and pos_
// never moves back. Text that does not fit the grammar throws, so no partly filled library is
// returned.
class Reader {
public:
    explicit Reader(std::vector<Token> tokens) : t_(std::move(tokens)) {}

    Library ReadLibrary() {
        Library lib;
        lib.attrs = ReadAttributes();
        Expect("library");
        lib.name = WordToken();
        Expect("{");
        // At the end of the tokens Peek is false, so the loop goes on and WordToken throws; a
        // missing closing brace cannot make it run forever.
        while (!Peek("}")) {
            if (Accept("importlib")) {
                Expect("(");
                // The imported library's name is skipped, whatever kind of token it is.
                Next();
                Expect(")");
                Expect(";");
            } else if (Accept("typedef")) {
                lib.enums.push_back(ReadEnum());
            } else {
                Attributes attrs = ReadAttributes();
                const std::string keyword = WordToken();
                const std::string name = WordToken();
                // The type is not recorded, and its attributes are dropped. Otherwise a type
                // declared ahead and defined later would be counted twice in types.
                if (Accept(";")) continue;  // a forward declaration
                lib.types.push_back(ReadType(keyword, name, attrs));
            }
        }
        Expect("}");
        Accept(";");
        // Tokens left over mean the library block closed earlier than the text did, for example
        // through a stray brace.
        if (pos_ != t_.size()) throw std::runtime_error("text after the library");
        return lib;
    }

private:
    // The reference points into t_, which is not changed while reading, so it stays valid after
    // later calls.
    const Token& Next() {
        if (pos_ >= t_.size()) throw std::runtime_error("unexpected end");
        return t_[pos_++];
    }
    // Text tokens are excluded so that quoted content is not mistaken for a keyword or a bracket.
    // Past the end the answer is false, not an error.
    bool Peek(const std::string& s) const { return pos_ < t_.size() && t_[pos_].kind != Token::Text && t_[pos_].text == s; }
    // Moves on just when the token matches, which lets callers try several alternatives in a row
    // and use it for optional punctuation.
    bool Accept(const std::string& s) {
        if (!Peek(s)) return false;
        ++pos_;
        return true;
    }
    void Expect(const std::string& s) {
        if (!Accept(s)) throw std::runtime_error("expected '" + s + "' near token " + std::to_string(pos_));
    }
    std::string WordToken() {
        const Token& tok = Next();
        if (tok.kind != Token::Word) throw std::runtime_error("expected a name, got '" + tok.text + "'");
        return tok.text;
    }

    // Without an opening bracket this returns an empty set and consumes nothing, so callers can
    // use it where attributes are optional.
    Attributes ReadAttributes() {
        Attributes attrs;
        if (!Accept("[")) return attrs;
        while (!Accept("]")) {
            const std::string name = WordToken();
            std::string arg;
            if (Accept("(")) {
                // Counts open parentheses so that nested ones stay part of the argument. For
                // a(b(c)d) the depth goes 1, 2, 1, 0 and the argument is b(c)d; the outer pair is
                // not kept.
                int depth = 1;
                while (true) {
                    const Token& tok = Next();
                    if (tok.kind == Token::Punct && tok.text == "(") ++depth;
                    if (tok.kind == Token::Punct && tok.text == ")" && --depth == 0) break;
                    // Tokens are joined without the blanks between them. A GUID in braces is three
                    // tokens and comes back in one piece, while a help string is one Text token
                    // and keeps its inner spaces.
                    arg += tok.text;
                }
            }
            attrs.items[name] = arg;
            // The comma is optional here, which also lets a list end with one.
            Accept(",");
        }
        return attrs;
    }

    // A member name: a plain name, or one with spaces in brackets or quotes.
    std::string MemberName() {
        if (pos_ < t_.size() && t_[pos_].kind == Token::Text) return Next().text;
        if (Accept("[")) {
            // Words in brackets are joined by one space whatever blanks separated them, so [Flat
            // Raised] becomes "Flat Raised".
            std::string name;
            while (!Accept("]")) name += (name.empty() ? "" : " ") + WordToken();
            return name;
        }
        return WordToken();
    }

    // Reads what follows the typedef keyword. The enumeration's name comes after the closing
    // brace, so it is filled in last.
    EnumDecl ReadEnum() {
        EnumDecl e;
        e.attrs = ReadAttributes();
        Expect("enum");
        Expect("{");
        while (!Accept("}")) {
            const std::string name = MemberName();
            Expect("=");
            const std::string value = WordToken();
            // Base 0 takes the base from the prefix: 16 is decimal, 0x10 is hexadecimal and 010 is
            // octal. A minus sign is already part of the word. Text that is no number makes stol
            // throw.
            e.members.emplace_back(name, int32_t(std::stol(value, nullptr, 0)));
            Accept(",");
        }
        e.name = WordToken();
        Expect(";");
        return e;
    }

    // Return type, method name and parameter type are each read as one word, so a pointer star has
    // to be written against its type, as in double*.
    Method ReadMethod() {
        Method m;
        m.attrs = ReadAttributes();
        m.returnType = WordToken();
        m.name = WordToken();
        Expect("(");
        while (!Accept(")")) {
            Parameter p;
            p.attrs = ReadAttributes();
            p.type = WordToken();
            // A comma or closing parenthesis straight after the type means the parameter has no
            // name; reading a word there would throw.
            if (!Peek(",") && !Peek(")")) p.name = WordToken();
            m.params.push_back(p);
            Accept(",");
        }
        Expect(";");
        return m;
    }

    // The caller has already consumed attributes, keyword and name to rule out a forward
    // declaration, so reading starts at the optional base.
    TypeDecl ReadType(const std::string& keyword, const std::string& name, const Attributes& attrs) {
        TypeDecl t{keyword, attrs, name, {}, {}, {}};
        if (Accept(":")) t.base = WordToken();
        Expect("{");
        while (!Accept("}")) {
            // A coclass body lists references to interfaces, not methods, so it fills entries and
            // leaves methods empty.
            if (keyword == "coclass") {
                Attributes a = ReadAttributes();
                const std::string kind = WordToken();
                t.entries.emplace_back(a, kind + " " + WordToken());
                Expect(";");
            } else if (Accept("properties") || Accept("methods")) {
                // The section labels of a dispinterface are passed over. What follows either label
                // is read as a method.
                Expect(":");
            } else {
                t.methods.push_back(ReadMethod());
            }
        }
        Expect(";");
        return t;
    }

    std::vector<Token> t_;
    size_t pos_ = 0;
};

// The path is built from a source directory fixed at compile time, so the test does not depend on
// the directory it is run from.
Library ReadTypeLibraryText() {
    const std::string path = std::string(VELMORA_SOURCE_DIR) + "/resources/Velmora1.odl";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::stringstream text;
    text << in.rdbuf();
    return Reader(Tokenize(text.str())).ReadLibrary();
}

std::string Upper(std::string s) {
    // The parameter is unsigned char because toupper has undefined behaviour for negative values,
    // which a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// uuid(...) as written, braces or not, compared with the registry form.
std::string RegistryForm(const std::optional<std::string>& uuid) {
    // This text equals no GUID, so a missing attribute fails the comparison with a message that
    // says why.
    if (!uuid) return "<no uuid>";
    std::string s = Upper(*uuid);
    if (!s.empty() && s.front() != '{') s = "{" + s + "}";
    return s;
}

// Read as unsigned because identifiers with the top bit set do not fit a signed 32-bit number; the
// cast then restores the sign, so 0xFFFFFFFF gives -1. A missing id also gives -1.
int32_t IdOf(const Attributes& a) { return int32_t(std::stoul(a.Arg("id").value_or("-1"), nullptr, 0)); }

// The type each property is declared with in the interface.
std::string IdlType(automation::PropertyType type) {
    using T = automation::PropertyType;
    switch (type) {
        case T::Double: return "double";
        case T::Integer: return "short";
        case T::Boolean: return "VARIANT_BOOL";
        case T::OleColor: return "OLE_COLOR";
        case T::Picture: return "Picture*";
        case T::OrientType: return "OrientType";
        case T::EdgeType: return "EdgeType";
    }
    // Reached for a value outside the enumeration. A question mark is not a word character, so it
    // can match no type the reader returns.
    return "?";
}

class TypeLibrary : public ::testing::Test {
protected:
    // A failed assertion in SetUp keeps the test body from running, so an unreadable file is
    // reported once per test and not as a string of follow-up failures. The text is read afresh
    // for every test.
    void SetUp() override { ASSERT_NO_THROW(lib = ReadTypeLibraryText()); }
    Library lib;
};

// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, upper-case hexadecimal digits.
bool InRegistryForm(std::string_view g) {
    // 38 characters are 32 digits, 4 dashes and 2 braces. Testing the size first also keeps front
    // and back away from an empty view.
    if (g.size() != 38 || g.front() != '{' || g.back() != '}') return false;
    for (size_t i = 1; i < 37; ++i) {
        const char c = g[i];
        // With the brace at 0, the groups of 8, 4, 4, 4 and 12 digits put the dashes at 9, 14, 19
        // and 24, and the last digit at 36.
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

}  // namespace

TEST(LibraryGuids, AreInRegistryFormAndDistinct) {
    // In turn: one digit short, a lower-case digit, an underscore in place of the last dash, and
    // no braces.
    for (std::string_view bad : {"{0000000-0000-0000-0000-000000000000}", "{00000000-0000-0000-0000-00000000000a}",
                                 "{00000000-0000-0000-0000_000000000000}", "00000000-0000-0000-0000-000000000000"})
        EXPECT_FALSE(InRegistryForm(bad)) << bad;
    // The set folds equal GUIDs together, so a size below six means two of them are the same.
    const std::set<std::string_view> all = {automation::LibraryGuid,         automation::ClassGuid,
                                            automation::DefaultInterfaceGuid, automation::EventInterfaceGuid,
                                            automation::OrientTypeGuid,       automation::EdgeTypeGuid};
    EXPECT_EQ(all.size(), 6u);
    for (std::string_view g : all) EXPECT_TRUE(InRegistryForm(g)) << g;
}

TEST_F(TypeLibrary, HoldsTheLibraryAndItsFiveTypes) {
    EXPECT_EQ(lib.name, "Velmora1");
    EXPECT_EQ(lib.attrs.Arg("version"), "1.0");
    EXPECT_EQ(lib.attrs.Arg("helpstring"), "Velmora1");
    EXPECT_EQ(RegistryForm(lib.attrs.Arg("uuid")), automation::LibraryGuid);
    // Three types are looked up by name below; the other two are enumerations. Forward
    // declarations do not count, since the reader drops them.
    EXPECT_EQ(lib.types.size() + lib.enums.size(), 5u);

    const TypeDecl* cls = lib.Find("coclass", "ctlScrollbar");
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->attrs.Has("control"));
    EXPECT_EQ(RegistryForm(cls->attrs.Arg("uuid")), automation::ClassGuid);
    // Asserted, not expected, because the lines below index both entries.
    ASSERT_EQ(cls->entries.size(), 2u);
    EXPECT_EQ(cls->entries[0].second, "interface _ctlScrollbar");
    EXPECT_TRUE(cls->entries[0].first.Has("default"));
    EXPECT_FALSE(cls->entries[0].first.Has("source"));
    EXPECT_EQ(cls->entries[1].second, "dispinterface __ctlScrollbar");
    EXPECT_TRUE(cls->entries[1].first.Has("default"));
    // Both entries are marked default; source is what makes this one the default for events
    // instead of the default for calls.
    EXPECT_TRUE(cls->entries[1].first.Has("source"));

    const TypeDecl* iface = lib.Find("interface", "_ctlScrollbar");
    ASSERT_NE(iface, nullptr);
    EXPECT_TRUE(iface->attrs.Has("dual"));
    EXPECT_TRUE(iface->attrs.Has("hidden"));
    EXPECT_EQ(iface->base, "IDispatch");
    EXPECT_EQ(RegistryForm(iface->attrs.Arg("uuid")), automation::DefaultInterfaceGuid);

    const TypeDecl* events = lib.Find("dispinterface", "__ctlScrollbar");
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(events->attrs.Has("hidden"));
    EXPECT_EQ(RegistryForm(events->attrs.Arg("uuid")), automation::EventInterfaceGuid);
}

TEST_F(TypeLibrary, DeclaresEveryAccessorInInterfaceOrder) {
    const TypeDecl* iface = lib.Find("interface", "_ctlScrollbar");
    ASSERT_NE(iface, nullptr);
    const auto props = automation::Properties();
    // The table lookups below use 2 * i + 1, which stays in range just because this count holds.
    ASSERT_EQ(iface->methods.size(), 2 * props.size());
    for (size_t i = 0; i < props.size(); ++i) {
        const automation::Property& p = props[i];
        SCOPED_TRACE(std::string(p.name));
        // Getter and setter are neighbours in table order: property 3 has its getter at 6 and its
        // setter at 7. Moving an accessor in the text breaks the pairing.
        const Method& get = iface->methods[2 * i];
        const Method& put = iface->methods[2 * i + 1];
        // Properties with GetSet access are assigned by reference, so their setter must be
        // propputref and not propput.
        const bool byReference = p.access == automation::Access::GetSet;

        for (const Method* m : {&get, &put}) {
            EXPECT_EQ(m->name, p.name);
            EXPECT_EQ(IdOf(m->attrs), p.dispId);
            EXPECT_EQ(m->returnType, "HRESULT");
            // Getter and setter publish the property's one help string.
            const auto help = m->attrs.Arg("helpstring");
            if (p.helpString) EXPECT_EQ(help, std::string(*p.helpString));
            else EXPECT_FALSE(help.has_value());
            // Protects the uses of params[0] after the loop for both methods.
            ASSERT_EQ(m->params.size(), 1u);
        }
        EXPECT_TRUE(get.attrs.Has("propget"));
        EXPECT_TRUE(get.params[0].attrs.Has("retval"));
        // The getter returns through a pointer, so the type gains one star: double* for a double
        // and Picture** for a picture.
        EXPECT_EQ(get.params[0].type, IdlType(p.type) + "*");

        EXPECT_EQ(put.attrs.Has("propput"), !byReference);
        EXPECT_EQ(put.attrs.Has("propputref"), byReference);
        EXPECT_EQ(put.params[0].name, p.paramName);
        EXPECT_EQ(put.params[0].type, IdlType(p.type));
    }
}

TEST_F(TypeLibrary, EventInterfaceHoldsScrollAndChangeWithScrollAsTheDefault) {
    const TypeDecl* events = lib.Find("dispinterface", "__ctlScrollbar");
    ASSERT_NE(events, nullptr);
    const auto table = automation::Events();
    // Events are compared by position, so their order in the text has to follow the table.
    ASSERT_EQ(events->methods.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(std::string(table[i].name));
        const Method& m = events->methods[i];
        EXPECT_EQ(m.name, table[i].name);
        EXPECT_EQ(IdOf(m.attrs), table[i].dispId);
        EXPECT_TRUE(m.params.empty());
        // Checks both directions: the default event carries uidefault and the other events do not.
        EXPECT_EQ(m.attrs.Has("uidefault"), table[i].name == automation::DefaultEvent().name);
    }
}

TEST_F(TypeLibrary, EnumerationsPublishTheirMembersAsNamed) {
    ASSERT_EQ(lib.enums.size(), automation::Enumerations().size());
    for (const automation::Enumeration& e : automation::Enumerations()) {
        SCOPED_TRACE(std::string(e.name));
        // Enumerations are found by name, so their order in the text is free; the members inside
        // are compared by position.
        const EnumDecl* decl = lib.FindEnum(e.name);
        ASSERT_NE(decl, nullptr);
        EXPECT_EQ(RegistryForm(decl->attrs.Arg("uuid")), e.guid);
        ASSERT_EQ(decl->members.size(), e.members.size());
        for (size_t i = 0; i < e.members.size(); ++i) {
            EXPECT_EQ(decl->members[i].first, e.members[i].name);
            EXPECT_EQ(decl->members[i].second, e.members[i].value);
        }
    }
    // The names as people read them in an object browser.
    const EnumDecl* edge = lib.FindEnum("EdgeType");
    ASSERT_NE(edge, nullptr);
    // Literal values are used here so that a change made to both the text and the table still
    // shows up.
    EXPECT_EQ(edge->members[4], (std::pair<std::string, int32_t>{"Flat Raised", 4}));
    EXPECT_EQ(edge->members[5], (std::pair<std::string, int32_t>{"Flat Sunken", 5}));
    const EnumDecl* orient = lib.FindEnum("OrientType");
    ASSERT_NE(orient, nullptr);
    // The spelling is part of the published name, so changing it fails here even if text and table
    // agree.
    EXPECT_EQ(orient->members[0], (std::pair<std::string, int32_t>{"Verticle", 0}));
}

}  // namespace velmora::testing
