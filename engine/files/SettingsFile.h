// A settings file of "Key = value" lines ("#" starts a comment line). Errors name the
// file and the key.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class SettingsFile {
public:
    // Throws SettingsError when the file cannot be read or a line is not "Key = value".
    static SettingsFile Load(const std::string& path);
    static SettingsFile Parse(const std::string& text, const std::string& origin);
    // The file at `path` as this process first loaded it through here: the settings beside
    // the assets are wanted at start-up by the font lookup and by the framework, and read
    // once. A file that could not be loaded is tried again at the next call. Any thread.
    static std::shared_ptr<const SettingsFile> LoadOnce(const std::string& path);
    // Forgets what LoadOnce loaded: its next calls read the files again.
    static void ForgetLoaded();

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
