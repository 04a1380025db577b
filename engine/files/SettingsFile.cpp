/*
 * Turns "Key = value" text into a map of trimmed strings and answers lookups from it. Load reads
 * the bytes under the settings cap and passes them to Parse; LoadOnce keeps one shared result per
 * path in a table held by the current engine's context. Values stay text until asked for: GetInt
 * builds on Get, which builds on Find, so a number is checked at each request and not while
 * parsing.
 */
#include "engine/files/SettingsFile.h"

#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Numbers.h"
#include "engine/files/FileIO.h"

namespace engine {
namespace {
std::string Trim(std::string_view s) {
    // The carriage return is trimmed too, so lines ending in CRLF parse like those ending in LF.
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}
}  // namespace

SettingsFile SettingsFile::Load(const std::string& path) {
    std::string why;
    const auto text = ReadFileBytes(path, FileCap::kSettings, &why);
    if (!text) throw SettingsError(path + ": cannot read the settings file (" + why + ")");
    return Parse(*text, path);
}

namespace {
struct Loaded {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const SettingsFile>> files;
};
Loaded& LoadedFiles() { return Engine::Current().Context().Get<Loaded>(); }
}  // namespace

std::shared_ptr<const SettingsFile> SettingsFile::LoadOnce(const std::string& path) {
    Loaded& loaded = LoadedFiles();
    // Held through the load itself, so two threads asking for the same path read it once. If Load
    // throws, nothing has been stored yet.
    std::lock_guard lock(loaded.mutex);
    if (auto it = loaded.files.find(path); it != loaded.files.end()) return it->second;
    auto file = std::make_shared<const SettingsFile>(Load(path));
    loaded.files.emplace(path, file);
    return file;
}

void SettingsFile::ForgetLoaded() {
    Loaded& loaded = LoadedFiles();
    std::lock_guard lock(loaded.mutex);
    loaded.files.clear();
}

SettingsFile SettingsFile::Parse(const std::string& text, const std::string& origin) {
    SettingsFile f;
    f.m_origin = origin;
    size_t pos = 0;
    int lineNo = 0;
    // Text ending in a newline gives one more, empty line here, which is skipped.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(std::string_view(text).substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        // The first '=' splits the line: "a = b=c" gives key "a" and value "b=c".
        const size_t eq = line.find('=');
        if (eq == std::string::npos || Trim(line.substr(0, eq)).empty()) {
            throw SettingsError(origin + ":" + std::to_string(lineNo) + ": expected \"Key = value\"");
        }
        // A repeated key keeps its last value. An empty value is stored: Find returns it, while
        // Get reports it missing.
        f.m_values[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
    return f;
}

std::optional<std::string> SettingsFile::Find(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

std::string SettingsFile::Get(const std::string& key) const {
    auto v = Find(key);
    if (!v || v->empty()) throw SettingsError(m_origin + ": missing setting " + key);
    return *v;
}

int SettingsFile::GetInt(const std::string& key, int min, int max) const {
    const std::string v = Get(key);
    int n = 0;
    if (ParseInt(v, n) != NumberError::None) Malformed(key, "not an integer");
    if (n < min || n > max) { Malformed(key, "outside " + std::to_string(min) + ".." + std::to_string(max)); }
    return n;
}

void SettingsFile::Malformed(const std::string& key, const std::string& why) const {
    throw SettingsError(m_origin + ": setting " + key + " is malformed: " + why);
}

}  // namespace engine
