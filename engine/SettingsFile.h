// A settings file of "Key = value" lines ("#" starts a comment line). Errors name the
// file and the key.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

class SettingsFile {
public:
    // Throws SettingsError when the file cannot be read or a line is not "Key = value".
    static SettingsFile Load(const std::string& path);
    static SettingsFile Parse(const std::string& text, const std::string& origin);

    [[nodiscard]] const std::string& Origin() const noexcept { return m_origin; }
    [[nodiscard]] std::optional<std::string> Find(const std::string& key) const;
    // Throws SettingsError "<file>: missing setting <key>" when absent or empty.
    [[nodiscard]] std::string Get(const std::string& key) const;
    // Throws SettingsError naming the file and key when the value is not a decimal integer
    // in [min, max].
    [[nodiscard]] int GetInt(const std::string& key, int min, int max) const;
    // Throws SettingsError "<file>: setting <key> is malformed: <why>".
    [[noreturn]] void Malformed(const std::string& key, const std::string& why) const;

private:
    std::string m_origin;
    std::map<std::string, std::string> m_values;
};

}  // namespace engine
