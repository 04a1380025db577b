/*
 * Keeps integers and texts in one map in the engine's context and mirrors them to a line-based
 * text file. Most calls reach the map through Loaded, which reads the file at the first access and
 * then leaves it alone until Reload. Changes touch memory only and set a dirty mark. Save turns
 * the whole map into text and queues it for writing, and a pause hook calls it when the mark is
 * set.
 */
#include "engine/runtime/Preferences.h"

#include <filesystem>
#include <map>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/files/FileIO.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// File format, one entry a line: "i<TAB>key<TAB>123" or "s<TAB>key<TAB>text", with
// backslash escapes for tab, line feed, carriage return and backslash.
using Entry = std::variant<int, std::string>;

struct Store {
    // Set once a read has been tried, whether or not it succeeded.
    bool loaded = false;
    // Memory holds changes not yet handed over for writing.
    bool dirty = false;
    // Ordered by key, so the same entries give the same file text whatever the order they were set
    // in.
    std::map<std::string, Entry> entries;
    std::vector<int> dropped;
};

Store& S() { return Engine::Current().Context().Get<Store>(); }

// Makes a text fit between tabs on one line: the characters that separate fields and lines become
// two-character escapes. The backslash is escaped too, or a text holding a real backslash followed
// by n would come back as a line feed.
std::string Escape(const std::string& in) {
    std::string out;
    for (char c : in) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

// Reverses Escape. A lone backslash at the end or an unknown escape gives false, and `out` then
// holds the part decoded so far, so callers must not use it.
bool Unescape(std::string_view in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        if (++i >= in.size()) return false;
        switch (in[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return false;
        }
    }
    return true;
}

// One line into `out`; false, and `out` untouched, when it is not an entry.
bool ParseLine(std::string_view line, std::map<std::string, Entry>& out) {
    const size_t t1 = line.find('\t');
    // The search for the second tab is skipped when there is no first one. For i, tab, vol, tab, 7
    // the tabs are at 1 and 5, so the key is the 3 characters from 2 and the value starts at 6.
    const size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
    // The first tab must be at 1 because the type is a single character.
    if (t1 != 1 || t2 == std::string_view::npos) return false;
    std::string key, value;
    // Decoded into locals, so a bad escape in the value cannot leave a half-read entry in the map.
    if (!Unescape(line.substr(2, t2 - 2), key) || !Unescape(line.substr(t2 + 1), value)) { return false; }
    if (line[0] == 'i') {
        int n = 0;
        if (ParseInt(value, n) != NumberError::None) return false;
        // Assignment, not insertion: when a key appears on several lines, the last readable one
        // wins.
        out[key] = n;
    } else if (line[0] == 's') {
        out[key] = value;
    } else {
        return false;
    }
    return true;
}

// Every entry that reads; a damaged line costs only itself. Returns the numbers of the
// lines dropped. The writer escapes carriage returns, so a raw one before the line feed
// comes from an editor's CR LF line ends and is not part of the entry.
std::vector<int> Parse(std::string_view text, std::map<std::string, Entry>& out) {
    std::vector<int> dropped;
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Steps over the line feed. For a last line without one this is size + 1, which ends the
        // loop.
        pos = end + 1;
        // Counted before blank lines are skipped, so the numbers match those an editor shows: a
        // damaged line after one entry and one blank line is reported as 3.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (!ParseLine(line, out)) dropped.push_back(lineNo);
    }
    return dropped;
}

// Gives the store with the file's entries in it. Code that reads or changes entries must come
// through here and not through S, or it would work on a map that the first load then clears.
Store& Loaded() {
    Store& s = S();
    if (s.loaded) return s;
    // Set before the read, so a missing or unreadable file is tried once and not again, with
    // another warning, at every access.
    s.loaded = true;
    s.entries.clear();
    s.dropped.clear();
    const std::string path = Preferences::FilePath();
    std::error_code ec;
    // A missing file is the normal first start and gives no warning.
    if (!std::filesystem::exists(path, ec)) return s;
    std::string why;
    const auto text = ReadFileBytes(path, FileCap::kPreferences, &why);
    if (!text) {
        Log::Raw(LogChannel::Warning,
                 "Preferences file " + path + " cannot be read (" + why + "); starting empty.");
        return s;
    }
    s.dropped = Parse(*text, s.entries);
    if (!s.dropped.empty()) {
        std::string lines;
        for (int n : s.dropped) lines += (lines.empty() ? "" : ", ") + std::to_string(n);
        Log::Raw(LogChannel::Warning, "Preferences file " + path + ": damaged line(s) " + lines +
                                          " dropped; the other entries kept.");
    }
    return s;
}

// A paused application may be ended without notice: what is left to flush goes then.
[[maybe_unused]] const bool g_savedOnPause = (Scene::AddPauseHook([] {
                                                  if (Preferences::Dirty()) Preferences::Save();
                                              }),
                                              true);

}  // namespace

std::string Preferences::FilePath() { return JoinPath(Application::PersistentDataPath(), "prefs"); }

int Preferences::GetInt(const std::string& key, int defaultValue) {
    auto& e = Loaded().entries;
    auto it = e.find(key);
    if (it == e.end()) return defaultValue;
    // The type must match as well as the key: a text "5" is not converted, and the caller gets the
    // default.
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    Store& s = Loaded();
    // Replaces an entry of either type, so a key is never an integer and a text at once.
    s.entries[key] = value;
    s.dirty = true;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    auto& e = Loaded().entries;
    auto it = e.find(key);
    if (it == e.end()) return defaultValue;
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Store& s = Loaded();
    s.entries[key] = value;
    s.dirty = true;
}

bool Preferences::HasKey(const std::string& key) { return Loaded().entries.count(key) != 0; }

std::vector<std::pair<std::string, std::string>> Preferences::Entries() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [key, value] : Loaded().entries) {
        const int* n = std::get_if<int>(&value);
        // An entry that is not an int must be a string, the variant's only other type, so this get
        // cannot throw.
        out.emplace_back(key, n ? std::to_string(*n) : std::get<std::string>(value));
    }
    return out;
}

const std::vector<int>& Preferences::DroppedLines() { return Loaded().dropped; }

void Preferences::DeleteKey(const std::string& key) {
    Store& s = Loaded();
    // Deleting an unknown key changes nothing and so causes no later write.
    if (s.entries.erase(key)) s.dirty = true;
}

// Empties the map only; the file keeps its entries until the next Save writes an empty text over
// them.
void Preferences::DeleteAll() {
    Store& s = Loaded();
    s.entries.clear();
    s.dirty = true;
}

namespace {

// Builds the text that Parse reads back, one line an entry. Keys and texts are escaped; an
// integer's decimal digits and sign need none.
std::string FileText(const Store& s) {
    std::string out;
    for (const auto& [key, value] : s.entries) {
        if (const int* n = std::get_if<int>(&value)) {
            out += "i\t" + Escape(key) + "\t" + std::to_string(*n) + "\n";
        } else {
            out += "s\t" + Escape(key) + "\t" + Escape(std::get<std::string>(value)) + "\n";
        }
    }
    return out;
}

}  // namespace

// Builds the complete text just to measure it, so the cost grows with the store.
size_t Preferences::SavedSize() { return FileText(Loaded()).size(); }

void Preferences::Save() {
    Store& s = Loaded();
    // A snapshot: changes made after this point are not in the queued write.
    std::string out = FileText(s);
    // A file the next start would refuse to read loses every preference, not only this one.
    if (out.size() > FileCap::kPreferences) {
        Log::Raw(LogChannel::Error, "Preferences not saved: they would take " + std::to_string(out.size()) +
                                        " bytes, more than the " + std::to_string(FileCap::kPreferences) +
                                        " that are read back.");
        // Returning here leaves the file and the dirty mark as they were, so the next pause tries
        // again.
        return;
    }
    if (!Application::ClaimPersistentDataPath()) {
        Log::Raw(LogChannel::Error, "Preferences not saved: another game uses the data folder.");
        return;
    }
    // Serves both a write that fails and a QueueWrite that throws. It captures nothing and finds
    // the store through S when called, so it holds no reference to this call's locals. Marking the
    // store dirty lets a later pause save again.
    auto failed = [](const std::string& why) {
        Log::Raw(LogChannel::Error, "Preferences not saved: " + why);
        S().dirty = true;
    };
    try {
        QueueWrite({FilePath(), std::move(out), {}, failed});
        s.dirty = false;
    } catch (const std::exception& e) { failed(e.what()); }
}

// Works on S directly, since Loaded would read the file that is about to be forgotten. Unsaved
// changes are dropped without a write.
void Preferences::Reload() {
    S().loaded = false;
    S().dirty = false;
    S().entries.clear();
    S().dropped.clear();
}

// Does not load the file: a store not yet read has no changes to save.
bool Preferences::Dirty() { return S().dirty; }

}  // namespace engine
