/*
 * Parses a whole language resource in the constructor, unescaping each value, and then answers
 * lookups from the resulting map.
 */
#include "framework/XIl8N.h"

#include "engine/core/Errors.h"
#include "framework/StringExtension.h"

namespace Corvane {
namespace {

// Only backslash followed by a lower-case n is an escape; every other backslash stays.
std::string Unescape(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // The bounds test lets a backslash at the end through as is. Two backslashes before an n
        // give one backslash and a line feed.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(value[i]);
        }
    }
    return out;
}

}  // namespace

XIl8N::XIl8N(const std::optional<std::string>& value) {
    if (!value) throw engine::NullReferenceError("Il8N text is missing");
    for (const std::string& line : StringExtension::SplitLines(*value)) {
        if (line.front() == '#') continue;
        // Only the first comma separates: "a,b,c" gives key "a" and value "b,c".
        const size_t comma = line.find(',');
        if (comma == std::string::npos) throw engine::ParseError("Parse Il8N error");
        std::string key = line.substr(0, comma);
        // Checked first because emplace would silently keep the earlier value.
        if (m_map.contains(key)) throw engine::ParseError("Parse Il8N dump key : " + key);
        m_map.emplace(std::move(key), Unescape(std::string_view(line).substr(comma + 1)));
    }
}

std::optional<std::string> XIl8N::ValueByKey(const std::string& key) const {
    if (auto it = m_map.find(key); it != m_map.end()) return it->second;
    return std::nullopt;
}

}  // namespace Corvane
