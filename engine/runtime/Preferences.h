// The key-value preferences store: integers and texts, kept in memory and saved to the
// file "prefs" in the per-user data directory. A missing or damaged file reads as empty.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Preferences {
public:
    [[nodiscard]] static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetString(const std::string& key, const std::string& value);
    [[nodiscard]] static bool HasKey(const std::string& key);
    // Every key, in order; an integer's value as decimal text (tools).
    [[nodiscard]] static std::vector<std::pair<std::string, std::string>> Entries();
    // The numbers of the lines of the file that could not be read and were dropped.
    [[nodiscard]] static const std::vector<int>& DroppedLines();
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store to its file now (atomically). Errors go to the error channel.
    static void Save();
    // The size of the file Save would write.
    [[nodiscard]] static size_t SavedSize();
    // Forgets what is in memory; the next access reads the file again (tests, restarts).
    static void Reload();
    [[nodiscard]] static std::string FilePath();
    [[nodiscard]] static bool Dirty();
};

}  // namespace engine
