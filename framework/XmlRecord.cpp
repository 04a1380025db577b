/*
 * Turns a record into XML text and back through one member walk: Write hands the record an
 * XmlWriter and Read an XmlReader, and the record's Members calls Int, Bool, Text or Records on
 * whichever it gets. Nested lists recurse through the same interface, with WriteRecord on the way
 * out and a fresh XmlReader per item on the way in. Reading runs in a fixed order: the raw bytes
 * are checked, pugixml builds the tree, the whole tree is checked, the root is matched, and then
 * members are filled. The later steps rely on the earlier ones, since the parser is laxer than the
 * checks around it.
 */
#include "framework/XmlRecord.h"

#include <pugixml.hpp>

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/Errors.h"
#include "framework/XStorageMembers.h"

namespace Corvane {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
// Starts with a space because WriteRecord appends it directly after the element name.
constexpr std::string_view kNamespaces =
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
    " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";

// ---- writing ----------------------------------------------------------------------------

void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Tab, line feed and carriage return are the only characters below 0x20 that XML 1.0 can
        // hold, even as references, so the others cannot be escaped and must fail.
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            throw engine::FormatError("'\\x" + std::to_string(u) +
                                      "' is an invalid character in an XML document.");
        }
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            // Escaping this one too keeps the sequence "]]>" out of character data, where XML
            // forbids it.
            case '>': out += "&gt;"; break;
            // A literal carriage return would be normalised to a line feed by an XML parser; as a
            // reference it survives, and Unescape restores it.
            case '\r': out += "&#xD;"; break;
            default: out += c;
        }
    }
}

// Only the text is escaped; the name goes out as given and must already be a valid XML name. An
// empty text gives the short form, so name "a" yields "<a />".
void AppendElement(std::string& out, std::string_view name, std::string_view text) {
    out += '<';
    out += name;
    if (text.empty()) {
        out += " />";
        return;
    }
    out += '>';
    AppendEscaped(out, text);
    out += "</";
    out += name;
    out += '>';
}

// Writes the members in declaration order, without any white space between elements.
class XmlWriter final : public XStorageMembers {
public:
    explicit XmlWriter(std::string& out) : m_out(out) {}
    void Int(std::string_view name, int& value) override {
        AppendElement(m_out, name, std::to_string(value));
    }
    void Bool(std::string_view name, bool& value) override {
        AppendElement(m_out, name, value ? "true" : "false");
    }
    void Text(std::string_view name, std::optional<std::string>& value) override {
        // An unset value writes no element and an empty string writes an empty one. The reader
        // keeps the two apart: a missing element leaves the member alone, an empty one sets it to
        // "".
        if (value) AppendElement(m_out, name, *value);
    }

protected:
    void Records(std::string_view name, const ListAccess& list) override {
        const size_t count = list.size(list.list);
        // An empty list still gets its element, so that on reading it clears the member's list
        // instead of leaving it untouched.
        if (count == 0) {
            AppendElement(m_out, name, {});
            return;
        }
        Open(name);
        // Items carry no attributes, which keeps the namespace declarations on the root alone.
        for (size_t i = 0; i < count; ++i) WriteRecord(list.at(list.list, i), list.itemName, {});
        Close(name);
    }

public:
    // Serves both the root and list items. It opens the element before knowing whether the record
    // has any content, then rewrites the tag if it had none.
    void WriteRecord(XStorageData& data, std::string_view name, std::string_view attributes) {
        const size_t start = m_out.size();
        m_out += '<';
        m_out += name;
        m_out += attributes;
        m_out += '>';
        const size_t contentStart = m_out.size();
        data.Members(*this);
        // No member wrote anything, for instance when all are unset texts. The output is cut back
        // to where the tag began, so "<a>" is replaced by "<a />".
        if (m_out.size() == contentStart) {
            m_out.resize(start);
            m_out += '<';
            m_out += name;
            m_out += attributes;
            m_out += " />";
            return;
        }
        Close(name);
    }

private:
    void Open(std::string_view name) {
        m_out += '<';
        m_out += name;
        m_out += '>';
    }
    void Close(std::string_view name) {
        m_out += "</";
        m_out += name;
        m_out += '>';
    }
    // The caller's string, which must outlive the writer.
    std::string& m_out;
};

// ---- reading ----------------------------------------------------------------------------

[[noreturn]] void Refuse(const std::string& why) {
    throw engine::ParseError("There is an error in XML document: " + why);
}

// A character XML 1.0 allows (its production Char).
bool IsXmlChar(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Refuses bytes that are not UTF-8 or that code a character XML forbids (control
// characters, U+FFFE, U+FFFF, surrogates).
void CheckCharacters(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        size_t len = 1;
        uint32_t cp = c;
        // The lead byte gives the length and the top bits of the code point. 0xC0, 0xC1, bytes
        // above 0xF4 and stray continuation bytes match no range and fall through to the refusal.
        if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
        else if (c >= 0x80) Refuse("invalid UTF-8 at byte " + std::to_string(i) + ".");
        // Must come before the loop below, which reads the continuation bytes without a bounds
        // check of its own.
        if (i + len > n) Refuse("invalid UTF-8 at byte " + std::to_string(i) + ".");
        for (size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) Refuse("invalid UTF-8 at byte " + std::to_string(i) + ".");
            // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes 0x03 << 6 |
            // 0x29 = 0xE9.
            cp = cp << 6 | (s[i + k] & 0x3F);
        }
        // The smallest code point that needs this length. A lower one is an overlong form: E0 80
        // 80 decodes to 0, below 0x800, and is refused.
        const uint32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : len == 4 ? 0x10000 : 0;
        if (cp < least || !IsXmlChar(cp)) {
            Refuse("'\\x" + std::to_string(cp) + "', at byte " + std::to_string(i) +
                   ", is an invalid character in an XML document.");
        }
        i += len;
    }
}

// Expects a code point that IsXmlChar has accepted, as it checks no range itself. For example
// 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Character data with its references resolved. XML 1.0 predefines five entities; a document
// without a type declaration can use no other, and a character reference must name a
// character XML allows.
std::string Unescape(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        const size_t end = raw.find(';', i);
        if (end == std::string_view::npos) Refuse("'&' that starts no reference.");
        const std::string_view name = raw.substr(i + 1, end - i - 1);
        // Continues at the semicolon, which the loop's increment then skips.
        i = end;
        if (name == "lt") out += '<';
        else if (name == "gt") out += '>';
        else if (name == "amp") out += '&';
        else if (name == "apos") out += '\'';
        else if (name == "quot") out += '"';
        else if (name.size() >= 2 && name[0] == '#') {
            // Only a lower-case x marks hexadecimal, as XML demands. In "&#X41;" the X counts as a
            // digit and is refused below.
            const bool hex = name[1] == 'x';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            uint32_t cp = 0;
            // Eight digits at most keep the sum within 32 bits: FFFFFFFF just fits, and the
            // decimal maximum is 99999999. Longer references are refused even when the extra
            // digits are leading zeros.
            if (digits.empty() || digits.size() > 8)
                Refuse("invalid character reference '&" + std::string(name) + ";'.");
            for (char d : digits) {
                int v = -1;
                if (d >= '0' && d <= '9') v = d - '0';
                else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
                if (v < 0) Refuse("invalid character reference '&" + std::string(name) + ";'.");
                cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(v);
            }
            if (!IsXmlChar(cp))
                Refuse("'&" + std::string(name) + ";' is an invalid character in an XML document.");
            AppendUtf8(out, cp);
        } else {
            Refuse("Reference to undeclared entity '" + std::string(name) + "'.");
        }
    }
    return out;
}

// The white space XML allows between elements and the standard number reader trims.
bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// True for an empty string too.
bool IsBlank(std::string_view s) {
    for (char c : s) {
        if (!IsXmlBlank(c)) return false;
    }
    return true;
}

bool IsText(const pugi::xml_node& n) { return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata; }

// Checks every reference in the tree, and what a record's element may hold: elements and
// the white space of indentation, nothing else.
void CheckTree(const pugi::xml_node& node) {
    for (pugi::xml_attribute a : node.attributes()) (void)Unescape(a.value());
    for (pugi::xml_node child : node.children()) {
        // Such a node is in the tree only because Read passes parse_doctype; by default pugixml
        // skips the declaration silently.
        if (child.type() == pugi::node_doctype)
            Refuse("a document type declaration, which no serializer writes.");
        // CDATA is left out on purpose: an ampersand there is plain text and starts no reference.
        if (child.type() == pugi::node_pcdata) (void)Unescape(child.value());
        if (child.type() == pugi::node_element) CheckTree(child);
    }
}

// The value's text of a member element: character data only.
std::string TextOf(std::string_view name, const pugi::xml_node& node) {
    std::string text;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata) text += Unescape(child.value());
        else if (child.type() == pugi::node_cdata) text += child.value();
        else if (child.type() == pugi::node_element)
            Refuse("<" + std::string(child.name()) + "> inside the value <" + std::string(name) + ">.");
    }
    return text;
}

// Refuses character data beside the elements of a record or a list.
void CheckElementsOnly(const pugi::xml_node& node) {
    for (pugi::xml_node child : node.children()) {
        if (IsText(child) && !IsBlank(child.value())) {
            Refuse("text inside <" + std::string(node.name()) + ">, which holds only elements.");
        }
    }
}

std::string_view TrimXml(std::string_view s) {
    while (!s.empty() && IsXmlBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsXmlBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Accepts surrounding white space, one optional sign and decimal digits, so " -12 " gives -12. An
// empty element or a lone sign is a format error, not zero.
int ParseXmlInt(std::string_view name, std::string_view raw) {
    std::string_view s = TrimXml(raw);
    const std::string what = "element " + std::string(name) + ": ";
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) throw engine::ParseError(what + "Input string was not in a correct format.");
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') {
            throw engine::ParseError(what + "Input string was not in a correct format.");
        }
        v = v * 10 + (c - '0');
        // Checked after each digit, so v cannot overflow. The limit is one above the largest int
        // because the sign is applied later: "-2147483648" must pass here.
        if (v > 2147483648LL) {
            throw engine::ParseError(what + "Value was either too large or too small for an Int32.");
        }
    }
    if (negative) v = -v;
    // Catches the one value the loop lets through too generously, 2147483648 without a minus sign.
    if (v > 2147483647LL) {
        throw engine::ParseError(what + "Value was either too large or too small for an Int32.");
    }
    return static_cast<int>(v);
}

// Case matters: "True" is refused, while "1" and "0" are accepted beside the words.
bool ParseXmlBool(std::string_view name, std::string_view raw) {
    const std::string_view s = TrimXml(raw);
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    throw engine::ParseError("element " + std::string(name) +
                             ": The string was not recognized as a valid Boolean.");
}

// Fills the members from the element's children, matched by name; unknown elements are
// ignored, a missing one leaves its member as the constructor made it.
class XmlReader final : public XStorageMembers {
public:
    explicit XmlReader(pugi::xml_node node) : m_node(node) { CheckElementsOnly(node); }
    void Int(std::string_view name, int& value) override {
        // An empty node from Find tests false, which is how a missing element leaves the value
        // unchanged.
        if (auto n = Find(name)) value = ParseXmlInt(name, TextOf(name, n));
    }
    void Bool(std::string_view name, bool& value) override {
        if (auto n = Find(name)) value = ParseXmlBool(name, TextOf(name, n));
    }
    void Text(std::string_view name, std::optional<std::string>& value) override {
        if (auto n = Find(name)) value = TextOf(name, n);
    }

protected:
    void Records(std::string_view name, const ListAccess& list) override {
        const pugi::xml_node n = Find(name);
        if (!n) return;
        CheckElementsOnly(n);
        // Reached only when the list's element is present, so the document's items replace the old
        // ones instead of being added to them.
        list.clear(list.list);
        for (pugi::xml_node item : n.children()) {
            if (item.type() != pugi::node_element || list.itemName != item.name()) continue;
            // Each item gets its own reader, so names are looked up among that item's children
            // only. Its constructor refuses stray text before anything is appended.
            XmlReader reader(item);
            list.append(list.list).Members(reader);
        }
    }

private:
    // A serializer writes each member once: a second element of that name is damage.
    [[nodiscard]] pugi::xml_node Find(std::string_view name) const {
        pugi::xml_node found;
        // Goes through all the children instead of stopping at the first match, as a duplicate can
        // only be noticed that way.
        for (pugi::xml_node child : m_node.children()) {
            if (child.type() != pugi::node_element || name != child.name()) continue;
            if (found) Refuse("<" + std::string(name) + "> twice in <" + std::string(m_node.name()) + ">.");
            found = child;
        }
        return found;
    }
    // A handle into the pugixml document, which must outlive the reader.
    pugi::xml_node m_node;
};

}  // namespace

std::string XmlRecord::Write(const XStorageData& data, std::string_view type) {
    std::string out;
    out += kBom;
    out += kDeclaration;
    XmlWriter writer(out);
    // The writer only reads the members; Members is shared with the reader.
    writer.WriteRecord(const_cast<XStorageData&>(data), type, kNamespaces);
    return out;
}

// The target is not touched until the root has been accepted. A bad value found after that throws
// with the members before it already filled, so a caller should drop the record on an error.
void XmlRecord::Read(std::string_view document, XStorageData& into, std::string_view type) {
    CheckCharacters(document);
    pugi::xml_document doc;
    // References are resolved here, strictly, not by the parser, which keeps unknown ones.
    const unsigned options = (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_doctype;
    // The encoding is fixed so that pugixml does not guess another one and read the bytes
    // differently from CheckCharacters.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(document.data(), document.size(), options, pugi::encoding_utf8);
    if (!parsed) {
        throw engine::ParseError("There is an error in XML document (offset " +
                                 std::to_string(parsed.offset) + "): " + parsed.description());
    }
    // Comes before any member is read, so a broken reference in an ignored element fails the whole
    // document.
    CheckTree(doc);
    pugi::xml_node root;
    for (pugi::xml_node child : doc.children()) {
        if (child.type() == pugi::node_element) {
            if (root) Refuse("multiple root elements.");
            root = child;
        } else if (IsText(child)) {
            Refuse("text outside the root element.");
        }
    }
    if (!root) Refuse("root element is missing.");
    // The name is compared as written, including any namespace prefix.
    if (type != root.name()) Refuse("<" + std::string(root.name()) + " xmlns=''> was not expected.");
    XmlReader reader(root);
    into.Members(reader);
}

}  // namespace Corvane
