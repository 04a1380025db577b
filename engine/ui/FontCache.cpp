#include "engine/ui/FontCache.h"

#include <atomic>
#include <cstdio>
#include <string_view>

#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/Numbers.h"

namespace engine {
namespace {

// The entry, one line each: the first below; "key" and the stamp and requests it was written
// for; one answer a request ("none", or family, file, face and the file's stamp, split by
// tabs); "end", so that a cut-off entry is told from a whole one.
constexpr std::string_view kFirstLine = "unlit font cache 1";
constexpr std::string_view kNone = "none";
constexpr std::string_view kEnd = "end";

// Control characters and the backslash as \xHH: the key stays one line, and two different
// keys never read the same.
std::string Escaped(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (const char c : raw) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '\\') {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Key(const std::string& stamp, const FontCache::Requests& requests) {
    std::string raw = stamp;
    for (const FontRequest* r : requests) {
        raw += '\n' + r->language;
        for (const std::string& family : r->families) raw += '\t' + family;
    }
    return "key " + Escaped(raw);
}

bool Keepable(const std::string& name) { return name.find_first_of("\t\n\r") == std::string::npos; }

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// One line a process at most: the cache is only a shortcut, and the next launch tries again.
void LogOnce(const std::string& line) {
    static std::atomic<bool> logged{false};
    if (!logged.exchange(true)) Log::Raw(LogChannel::Warning, line);
}

}  // namespace

std::optional<FontCache::Answers> FontCache::Parse(std::string_view bytes, const std::string& stamp,
                                                   const Requests& requests, std::string* why) {
    auto damaged = [&](const char* reason) -> std::optional<Answers> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (why) why->clear();
    const std::vector<std::string_view> lines = Split(bytes, '\n');
    // The first line, the key, the answers, "end" and the empty rest after its line break.
    if (lines.size() != requests.size() + 4 || lines[0] != kFirstLine)
        return damaged("not a font cache entry");
    if (lines[lines.size() - 2] != kEnd || !lines.back().empty()) return damaged("cut off");
    if (lines[1].substr(0, 4) != "key ") return damaged("no key");
    if (lines[1] != Key(stamp, requests)) return std::nullopt;  // written under another stamp
    Answers answers;
    for (size_t i = 0; i < requests.size(); ++i) {
        const std::string_view line = lines[2 + i];
        if (line == kNone) {
            answers.emplace_back();
            continue;
        }
        const auto fields = Split(line, '\t');
        int face = 0;
        if (fields.size() != 4 || fields[1].empty() || ParseInt(fields[2], face) != NumberError::None ||
            face < 0)
            return damaged("a damaged answer");
        FontMatch match{std::string(fields[0]), std::string(fields[1]), face};
        if (FileStamp(match.file) != fields[3]) return std::nullopt;  // the font file changed or went
        answers.push_back(std::move(match));
    }
    return answers;
}

std::string FontCache::Format(const std::string& stamp, const Requests& requests, const Answers& answers) {
    if (answers.size() != requests.size()) return {};
    std::string out = std::string(kFirstLine) + '\n' + Key(stamp, requests) + '\n';
    for (const auto& answer : answers) {
        if (!answer) {
            out += std::string(kNone) + '\n';
            continue;
        }
        const std::string fileStamp = FileStamp(answer->file);
        if (answer->file.empty() || !Keepable(answer->family) || !Keepable(answer->file) || fileStamp == "-")
            return {};
        out += answer->family + '\t' + answer->file + '\t' + std::to_string(answer->face) + '\t' + fileStamp +
               '\n';
    }
    out += std::string(kEnd) + '\n';
    return out.size() <= FileCap::kCacheEntry ? out : std::string();
}

FontCache::Lookup FontCache::Answer(const std::string& cacheFile, const std::function<std::string()>& stamp,
                                    const Requests& requests, const FontQuery& query) {
    Lookup out;
    const std::string before = !cacheFile.empty() && stamp && query ? stamp() : std::string();
    std::optional<std::string> bytes;
    if (!before.empty()) {
        std::string why;
        bytes = ReadFileBytes(cacheFile, FileCap::kCacheEntry, &why);
        if (bytes) {
            if (auto kept = Parse(*bytes, before, requests, &why)) {
                out.answers = std::move(*kept);
                return out;
            }
        }
        // A first launch has none, and an outdated entry is the usual reason to ask again.
        if (!why.empty() && PathTaken(cacheFile)) {
            LogOnce("The font cache " + cacheFile + " is ignored (" + why +
                    "): the fonts are looked up again.");
        }
    }
    for (const FontRequest* r : requests) out.answers.push_back(query ? query(*r) : std::nullopt);
    if (before.empty() || stamp() != before) return out;
    std::string entry = Format(before, requests, out.answers);
    if (!entry.empty() && entry != bytes.value_or(std::string())) out.entry = std::move(entry);
    return out;
}

void FontCache::Store(const std::string& cacheFile, const std::string& entry) {
    auto fail = [cacheFile](const std::string& why) {
        LogOnce("The font cache " + cacheFile + " is not kept (" + why + ").");
    };
    QueueCacheWrite(cacheFile, entry, fail);
}

}  // namespace engine
