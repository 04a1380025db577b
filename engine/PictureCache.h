// Pictures already decoded and scaled for a size, kept in the cache folder between launches,
// so that a screen shown again reads its pixels raw instead of decoding them. An entry is only
// ever taken when it is whole and made from exactly the same file, at the same size and pixel
// order, by the same build of the program; anything else is a miss, decoded as before.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Graphics.h"

namespace engine {

// What the pixels of an entry depend on, besides the target's size and order.
struct PictureKey {
    std::string file;  // the picture's path as the game opens it
    uint64_t bytes = 0;
    int64_t modifiedNs = 0;     // the file's modification time, in nanoseconds
    int width = 0, height = 0;  // the picture's own size, as its header declares it
};

class PictureCache {
public:
    // The pixels kept for `key` at the target's size and order, written into `target`. False
    // when there is no such entry, or it is damaged; the target is then transparent.
    static bool Read(const PictureKey& key, const PixelTarget& target);
    // Keeps the target's pixels (decoded for `key`) as its entry, replacing any, written behind
    // (engine/FileIO). A failed write only costs a decode at the next launch.
    static void Store(const PictureKey& key, const PixelTarget& target);
    // Where the entries are: "pictures" in the application's cache folder; empty when there
    // is none (the browser build), and then nothing is read or kept.
    [[nodiscard]] static std::string Folder();
    // The file of `key`'s entry at `target`'s size and order, or empty without a folder.
    [[nodiscard]] static std::string EntryFile(const PictureKey& key, const PixelTarget& target);

    // The folder is kept under this many bytes: the entries written longest ago go first.
    static constexpr uint64_t kMaxTotalBytes = uint64_t{16} << 20;
    // Pictures scaled to more pixels than this are not kept (a screen's largest is 1.3 MB).
    static constexpr uint64_t kMaxEntryBytes = uint64_t{4} << 20;
};

}  // namespace engine
