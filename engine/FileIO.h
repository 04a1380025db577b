// Plain file access for the engine and the layers above.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole file, or nothing when it cannot be read.
[[nodiscard]] std::optional<std::string> ReadFileBytes(const std::string& path);
// Replaces `path` by writing a temporary file beside it, flushing it to disk and renaming
// it over the old one: a crash leaves the old file or the new one, never a damaged one.
// Throws IoError naming the file and the reason.
void WriteFileAtomic(const std::string& path, std::string_view bytes);
[[nodiscard]] bool FileExists(const std::string& path);
// Joins with the platform's separator.
[[nodiscard]] std::string JoinPath(std::string_view dir, std::string_view name);

}  // namespace engine
