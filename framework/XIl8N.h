// One language's table of interface texts, read from the text of a language resource:
// "key,value" lines, "#" comments, backslash-n in a value standing for a line feed.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace Corvane {

class XIl8N {
public:
    // Parses the whole resource; throws (and keeps nothing) when `value` is absent, a line
    // has no comma, or a key repeats.
    explicit XIl8N(const std::optional<std::string>& value);

    // The value of `key`; empty when the table has no such key.
    [[nodiscard]] std::optional<std::string> ValueByKey(const std::string& key) const;
    [[nodiscard]] size_t Count() const noexcept { return m_map.size(); }
    [[nodiscard]] const std::map<std::string, std::string>& Entries() const noexcept { return m_map; }

private:
    std::map<std::string, std::string> m_map;
};

}  // namespace Corvane
