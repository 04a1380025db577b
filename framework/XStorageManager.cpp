#include "framework/XStorageManager.h"

#include <pugixml.hpp>

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

#include "engine/Application.h"
#include "engine/Errors.h"
#include "engine/FileIO.h"
#include "framework/Aes256.h"
#include "framework/XDeploymentSettings.h"
#include "framework/XLog.h"

namespace Corvane {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
constexpr std::string_view kNamespaces =
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
    " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";

// ---- Base64 (RFC 4648, "=" padding) ------------------------------------------------

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                           static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Strict decoding; white space between the characters is skipped, as the standard
// decoder does.
std::string Base64Decode(std::string_view text) {
    static const char* const kBad =
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more "
        "than two padding characters, or an illegal character among the padding characters.";
    std::string chars;
    chars.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        chars += c;
    }
    if (chars.size() % 4 != 0) throw engine::FormatError(kBad);
    size_t padding = 0;
    while (padding < chars.size() && padding < 3 && chars[chars.size() - 1 - padding] == '=') {
        ++padding;
    }
    if (padding > 2) throw engine::FormatError(kBad);
    std::string out;
    out.reserve(chars.size() / 4 * 3);
    for (size_t i = 0; i < chars.size(); i += 4) {
        int v[4];
        const bool last = i + 4 == chars.size();
        for (int k = 0; k < 4; ++k) {
            const char c = chars[i + static_cast<size_t>(k)];
            if (last && c == '=' && k >= 4 - static_cast<int>(padding)) {
                v[k] = 0;
                continue;
            }
            v[k] = Base64Value(c);
            if (v[k] < 0) throw engine::FormatError(kBad);
        }
        const uint32_t n = static_cast<uint32_t>(v[0]) << 18 | static_cast<uint32_t>(v[1]) << 12 |
                           static_cast<uint32_t>(v[2]) << 6 | static_cast<uint32_t>(v[3]);
        out += static_cast<char>(n >> 16);
        if (!last || padding < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (!last || padding < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

// ---- AES-256-ECB with PKCS#7 ---------------------------------------------------------

std::string Aes(std::string_view key, std::string_view input, bool encrypt) {
    if (key.size() != Aes256::kKeySize) {
        throw engine::IoError("Specified key is not a valid size for this algorithm.");
    }
    if (encrypt) return Aes256EcbEncrypt(key, input);
    if (input.empty() || input.size() % Aes256::kBlockSize != 0) {
        throw engine::IoError("The input data is not a complete block.");
    }
    auto plain = Aes256EcbDecrypt(key, input);
    if (!plain) throw engine::IoError("Padding is invalid and cannot be removed.");
    return std::move(*plain);
}

// ---- XML ------------------------------------------------------------------------------

void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            throw engine::FormatError("'\\x" + std::to_string(u) +
                                      "' is an invalid character in an XML document.");
        }
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\r': out += "&#xD;"; break;
            default: out += c;
        }
    }
}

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
        if (value) AppendElement(m_out, name, *value);
    }

protected:
    void Records(std::string_view name, const ListAccess& list) override {
        const size_t count = list.size(list.list);
        if (count == 0) {
            AppendElement(m_out, name, {});
            return;
        }
        Open(name);
        for (size_t i = 0; i < count; ++i) WriteRecord(list.at(list.list, i), list.itemName, {});
        Close(name);
    }

public:
    void WriteRecord(XStorageData& data, std::string_view name, std::string_view attributes) {
        const size_t start = m_out.size();
        m_out += '<';
        m_out += name;
        m_out += attributes;
        m_out += '>';
        const size_t contentStart = m_out.size();
        data.Members(*this);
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
    std::string& m_out;
};

// The white space the standard XML number reader trims.
bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view TrimXml(std::string_view s) {
    while (!s.empty() && IsXmlBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsXmlBlank(s.back())) s.remove_suffix(1);
    return s;
}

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
        if (v > 2147483648LL) {
            throw engine::ParseError(what + "Value was either too large or too small for an Int32.");
        }
    }
    if (negative) v = -v;
    if (v > 2147483647LL) {
        throw engine::ParseError(what + "Value was either too large or too small for an Int32.");
    }
    return static_cast<int>(v);
}

bool ParseXmlBool(std::string_view name, std::string_view raw) {
    const std::string_view s = TrimXml(raw);
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    throw engine::ParseError("element " + std::string(name) +
                             ": The string was not recognized as a valid Boolean.");
}

std::string TextOf(const pugi::xml_node& node) {
    std::string text;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

// Fills the members from the element's children, matched by name; unknown elements are
// ignored, a missing one leaves its member as the constructor made it.
class XmlReader final : public XStorageMembers {
public:
    explicit XmlReader(pugi::xml_node node) : m_node(node) {}
    void Int(std::string_view name, int& value) override {
        if (auto n = Find(name)) value = ParseXmlInt(name, TextOf(n));
    }
    void Bool(std::string_view name, bool& value) override {
        if (auto n = Find(name)) value = ParseXmlBool(name, TextOf(n));
    }
    void Text(std::string_view name, std::optional<std::string>& value) override {
        if (auto n = Find(name)) value = TextOf(n);
    }

protected:
    void Records(std::string_view name, const ListAccess& list) override {
        const pugi::xml_node n = Find(name);
        if (!n) return;
        list.clear(list.list);
        for (pugi::xml_node item : n.children()) {
            if (item.type() != pugi::node_element || list.itemName != item.name()) continue;
            XmlReader reader(item);
            list.append(list.list).Members(reader);
        }
    }

private:
    // The last element of that name wins, as it would when read in document order.
    [[nodiscard]] pugi::xml_node Find(std::string_view name) const {
        pugi::xml_node found;
        for (pugi::xml_node child : m_node.children()) {
            if (child.type() == pugi::node_element && name == child.name()) found = child;
        }
        return found;
    }
    pugi::xml_node m_node;
};

// Number of UTF-16 units of a UTF-8 text: the length a .NET string of it has.
size_t Utf16Length(std::string_view text) {
    size_t n = 0;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u & 0xC0) != 0x80) n += u >= 0xF0 ? 2 : 1;
    }
    return n;
}

std::string DescribeCurrent(std::exception_ptr error, const char* where) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        return engine::DescribeError(e) + " (in " + where + ")";
    } catch (...) {
        return std::string("unknown error (in ") + where + ")";
    }
}

}  // namespace

XStorageManager::XStorageManager() : m_encryptKey(XDeploymentSettings::Current().StorageKey) {}

void XStorageManager::SetEncryptKey(const std::string& value) {
    if (Utf16Length(value) != 32) {
        // The rejected text may be a near-miss of the real key: show none of it.
        XLog::Error("set EncryptKey {0} Error", {engine::Value("********")});
        return;
    }
    m_encryptKey = value;
}

std::string XStorageManager::GetFileFullPath(const std::string& fileName) const {
    return engine::JoinPath(engine::Application::PersistentDataPath(), fileName);
}

bool XStorageManager::IsFileExist(const std::string& fileName) const {
    return engine::FileExists(GetFileFullPath(fileName));
}

std::string XStorageManager::ReadFile(const std::string& fileName, bool isEncryption) const {
    const std::string path = GetFileFullPath(fileName);
    std::string why;
    auto bytes = engine::ReadFileBytes(path, engine::FileCap::kProgress, &why);
    if (!bytes) throw engine::IoError("Could not read the file " + path + ": " + why);
    std::string_view view(*bytes);
    if (view.substr(0, kBom.size()) == kBom) view.remove_prefix(kBom.size());
    std::string text = UTF8ByteArrayToString(view);
    return isEncryption ? Decrypt(text) : text;
}

void XStorageManager::WriteFile(const std::string& fileName, const std::string& strFileData,
                                bool isEncryption) const {
    CreateTextFile(GetFileFullPath(fileName), strFileData, isEncryption);
}

void XStorageManager::CreateTextFile(const std::string& fileName, const std::string& strFileData,
                                     bool isEncryption) const {
    // Encrypted first, so a failure leaves the old file untouched.
    const std::string content = isEncryption ? Encrypt(strFileData) : strFileData;
    engine::WriteFileAtomic(fileName, StringToUTF8ByteArray(content));
}

std::string XStorageManager::SerializeObject(const XStorageData& data, std::string_view type) const {
    std::string out;
    out += kBom;
    out += kDeclaration;
    XmlWriter writer(out);
    // The writer only reads the members; Members is shared with the reader.
    writer.WriteRecord(const_cast<XStorageData&>(data), type, kNamespaces);
    return UTF8ByteArrayToString(out);
}

void XStorageManager::DeserializeObject(std::string_view data, XStorageData& into,
                                        std::string_view type) const {
    const std::string bytes = StringToUTF8ByteArray(data);
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        throw engine::ParseError("There is an error in XML document (offset " +
                                 std::to_string(parsed.offset) + "): " + parsed.description());
    }
    pugi::xml_node root;
    for (pugi::xml_node child : doc.children()) {
        if (child.type() == pugi::node_element) {
            if (root) throw engine::ParseError("There is an error in XML document: multiple root elements.");
            root = child;
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            throw engine::ParseError("There is an error in XML document: text outside the root element.");
        }
    }
    if (!root) throw engine::ParseError("There is an error in XML document: root element is missing.");
    if (type != root.name()) {
        throw engine::ParseError("There is an error in XML document: <" + std::string(root.name()) +
                                 " xmlns=''> was not expected.");
    }
    XmlReader reader(root);
    into.Members(reader);
}

std::string XStorageManager::Encrypt(std::string_view toE) const {
    return Base64Encode(Aes(StringToUTF8ByteArray(m_encryptKey), StringToUTF8ByteArray(toE), true));
}

std::string XStorageManager::Decrypt(std::string_view toD) const {
    const std::string cipher = Base64Decode(toD);
    return UTF8ByteArrayToString(Aes(StringToUTF8ByteArray(m_encryptKey), cipher, false));
}

std::string XStorageManager::UTF8ByteArrayToString(std::string_view characters) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(characters.size());
    const auto* s = reinterpret_cast<const unsigned char*>(characters.data());
    const size_t n = characters.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        size_t len = 0;
        uint32_t min = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2; cp = c & 0x1F; min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3; cp = c & 0x0F; min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4; cp = c & 0x07; min = 0x10000;
        }
        size_t k = 1;
        if (len != 0) {
            for (; k < len && i + k < n && (s[i + k] & 0xC0) == 0x80; ++k) {
                cp = cp << 6 | (s[i + k] & 0x3F);
            }
        }
        if (len == 0 || k < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += kReplacement;
            i += (len == 0 || k == 0) ? 1 : k;
            continue;
        }
        out.append(characters.substr(i, len));
        i += len;
    }
    return out;
}

std::string XStorageManager::StringToUTF8ByteArray(std::string_view param) {
    return std::string(param);
}

void XStorageManager::WriteRecord(const XStorageData& data, std::string_view type,
                                  const std::string& fileName, bool isEncryption) {
    const char* step = "SerializeObject";
    try {
        const std::string text = SerializeObject(data, type);
        step = "WriteFile";
        WriteFile(fileName, text, isEncryption);
    } catch (...) {
        XLog::Error("Write {0} error, Because {1}!",
                    {engine::Value(fileName), engine::Value(DescribeCurrent(std::current_exception(), step))});
    }
}

bool XStorageManager::ReadRecord(XStorageData& into, std::string_view type,
                                 const std::string& fileName, bool isEncryption) {
    try {
        if (!IsFileExist(fileName)) return false;
        const std::string text = ReadFile(fileName, isEncryption);
        DeserializeObject(text, into, type);
        return true;
    } catch (const std::exception& e) {
        XLog::Error("Read fileName : {0} error. Because {1}",
                    {engine::Value(fileName), engine::Value(std::string(e.what()))});
    } catch (...) {
        XLog::Error("Read fileName : {0} error. Because {1}",
                    {engine::Value(fileName), engine::Value("unknown error")});
    }
    return false;
}

}  // namespace Corvane
