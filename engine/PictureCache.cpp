#include "engine/PictureCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/Application.h"
#include "engine/FileIO.h"

namespace engine {
namespace {

// An entry: kMagic, the key's length (u32) and text, the width and height (u32), the checksum
// of the pixels (u64), then the pixels, rows top to bottom, four bytes each in the key's order.
constexpr char kMagic[8] = {'U', 'N', 'L', 'I', 'T', 'P', 'I', 'C'};
// Part of every key: raise it when the layout of an entry changes.
constexpr int kFormat = 1;

int64_t ModifiedNs(const struct stat& st) {
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

// The program that decodes and scales, by its size and time: another build may decode or
// scale differently, so it never reads this one's pixels. Empty when it cannot be told, and
// then nothing is cached.
const std::string& BuildIdentity() {
    static const std::string identity = [] {
        struct stat st {};
        if (::stat("/proc/self/exe", &st) != 0) return std::string();
        return std::to_string(st.st_size) + "@" + std::to_string(ModifiedNs(st));
    }();
    return identity;
}

std::string KeyText(const PictureKey& key, const PixelTarget& target) {
    return "unlit picture " + std::to_string(kFormat) + "\nbuild " + BuildIdentity() + "\nfile " + key.file +
           "\nbytes " + std::to_string(key.bytes) + " modified " + std::to_string(key.modifiedNs) +
           "\nsize " + std::to_string(key.width) + "x" + std::to_string(key.height) + " shown " +
           std::to_string(target.width) + "x" + std::to_string(target.height) +
           (target.order == PixelTarget::Order::BGRA ? " BGRA" : " RGBA");
}

uint64_t Rotl(uint64_t v, int by) { return v << by | v >> (64 - by); }

uint64_t Load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// A fast 64-bit checksum (four independent lanes of multiply and rotate), to tell a damaged
// entry; not a defence against anyone forging one. Chained from `seed`, a row at a time.
uint64_t Checksum(const uint8_t* p, size_t n, uint64_t seed) {
    constexpr uint64_t k1 = 0x9E3779B185EBCA87ull, k2 = 0xC2B2AE3D27D4EB4Full, k3 = 0x165667B19E3779F9ull;
    auto round = [](uint64_t acc, uint64_t v) { return Rotl(acc + v * k2, 31) * k1; };
    uint64_t lane[4] = {seed + k1 + k2, seed + k2, seed, seed - k1};
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        for (int j = 0; j < 4; ++j) lane[j] = round(lane[j], Load64(p + i + 8 * j));
    }
    uint64_t h = Rotl(lane[0], 1) + Rotl(lane[1], 7) + Rotl(lane[2], 12) + Rotl(lane[3], 18) + n;
    for (; i + 8 <= n; i += 8) h = Rotl(h ^ round(0, Load64(p + i)), 27) * k1 + k3;
    for (; i < n; ++i) h = Rotl(h ^ (p[i] * k3), 11) * k1;
    h ^= h >> 33;
    h *= k2;
    h ^= h >> 29;
    h *= k3;
    return h ^ (h >> 32);
}

uint64_t ChecksumOf(const PixelTarget& t) {
    uint64_t sum = 0;
    for (int y = 0; y < t.height; ++y)
        sum = Checksum(t.data + y * t.pitch, static_cast<size_t>(t.width) * 4, sum);
    return sum;
}

// FNV-1a: the entry's file name. The key inside the entry settles a collision.
uint64_t NameHash(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

template <class T>
void Put(std::string& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
template <class T>
T Take(const std::string& in, size_t& at) {
    T v;
    std::memcpy(&v, in.data() + at, sizeof v);
    at += sizeof v;
    return v;
}

size_t PixelBytes(const PixelTarget& t) { return static_cast<size_t>(t.width) * t.height * 4; }
size_t EntryBytes(const std::string& key, const PixelTarget& t) {
    return sizeof kMagic + 4 + key.size() + 8 + 8 + PixelBytes(t);
}

// The entries on disk, by size and age, kept under kMaxTotalBytes. Read from the folder at
// the first store of a run, then kept up to date by this process's own stores.
struct Ledger {
    std::mutex mutex;
    std::string folder;  // the one scanned
    struct Entry {
        std::string file;
        uint64_t bytes;
        int64_t modifiedNs;
    };
    std::vector<Entry> entries;
    int64_t newest = 0;

    void Scan(const std::string& scanned) {
        folder = scanned;
        entries.clear();
        newest = 0;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
            const std::string file = e.path().string();
            struct stat st {};
            if (e.path().extension() != ".px" || ::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                continue;
            entries.push_back({file, static_cast<uint64_t>(st.st_size), ModifiedNs(st)});
            newest = std::max(newest, ModifiedNs(st));
        }
    }
    // `file` is about to hold `bytes`: the oldest others go while the folder would be too big.
    void Add(const std::string& file, uint64_t bytes) {
        entries.erase(
            std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.file == file; }),
            entries.end());
        uint64_t total = bytes;
        for (const Entry& e : entries) total += e.bytes;
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.modifiedNs > b.modifiedNs; });
        while (total > PictureCache::kMaxTotalBytes && !entries.empty()) {
            ::unlink(entries.back().file.c_str());
            total -= entries.back().bytes;
            entries.pop_back();
        }
        entries.push_back({file, bytes, ++newest});
    }
};

Ledger& TheLedger() {
    static auto* ledger = new Ledger;  // decoding threads may still store at exit
    return *ledger;
}

}  // namespace

std::string PictureCache::Folder() {
    const std::string cache = Application::CachePath();
    if (cache.empty() || BuildIdentity().empty()) return {};
    return JoinPath(cache, "pictures");
}

std::string PictureCache::EntryFile(const PictureKey& key, const PixelTarget& target) {
    const std::string folder = Folder();
    if (folder.empty()) return {};
    char name[24];
    std::snprintf(name, sizeof name, "%016llx.px",
                  static_cast<unsigned long long>(NameHash(KeyText(key, target))));
    return JoinPath(folder, name);
}

namespace {

// Reads `n` bytes at the file's position; false at an error or an early end.
bool ReadFully(int fd, uint8_t* to, size_t n) { return ReadUpTo(fd, to, n) == n; }

// The pixels of the entry in `fd` straight into the target, when its header is `keyText`'s.
bool ReadEntry(int fd, const std::string& keyText, const PixelTarget& target) {
    struct stat st {};
    // Anything but a regular file of exactly the entry's size is refused unread.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<uint64_t>(st.st_size) != EntryBytes(keyText, target)) {
        return false;
    }
    std::string head(EntryBytes(keyText, target) - PixelBytes(target), '\0');
    if (!ReadFully(fd, reinterpret_cast<uint8_t*>(head.data()), head.size())) return false;
    size_t at = 0;
    if (head.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0) return false;
    at += sizeof kMagic;
    if (Take<uint32_t>(head, at) != keyText.size() || head.compare(at, keyText.size(), keyText) != 0)
        return false;
    at += keyText.size();
    const auto w = Take<uint32_t>(head, at), h = Take<uint32_t>(head, at);
    const auto sum = Take<uint64_t>(head, at);
    if (w != static_cast<uint32_t>(target.width) || h != static_cast<uint32_t>(target.height)) return false;
    const size_t row = static_cast<size_t>(target.width) * 4;
    if (target.pitch == static_cast<ptrdiff_t>(row)) {
        if (!ReadFully(fd, target.data, PixelBytes(target))) return false;
    } else {
        for (int y = 0; y < target.height; ++y) {
            if (!ReadFully(fd, target.data + y * target.pitch, row)) return false;
        }
    }
    return ChecksumOf(target) == sum;
}

}  // namespace

bool PictureCache::Read(const PictureKey& key, const PixelTarget& target) {
    if (target.width <= 0 || target.height <= 0) return false;
    const std::string file = EntryFile(key, target);
    if (file.empty()) return false;
    // Non-blocking, so that a FIFO in an entry's place returns at once; its type refuses it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool read = ReadEntry(fd, KeyText(key, target), target);
    ::close(fd);
    if (!read) {
        const size_t row = static_cast<size_t>(target.width) * 4;
        for (int y = 0; y < target.height; ++y) std::memset(target.data + y * target.pitch, 0, row);
    }
    return read;
}

void PictureCache::Store(const PictureKey& key, const PixelTarget& target) {
    if (target.width <= 0 || target.height <= 0 || PixelBytes(target) > kMaxEntryBytes) return;
    const std::string file = EntryFile(key, target);
    if (file.empty()) return;
    const std::string keyText = KeyText(key, target);
    std::string bytes;
    bytes.reserve(EntryBytes(keyText, target));
    bytes.append(kMagic, sizeof kMagic);
    Put(bytes, static_cast<uint32_t>(keyText.size()));
    bytes += keyText;
    Put(bytes, static_cast<uint32_t>(target.width));
    Put(bytes, static_cast<uint32_t>(target.height));
    Put(bytes, ChecksumOf(target));
    const size_t row = static_cast<size_t>(target.width) * 4;
    for (int y = 0; y < target.height; ++y)
        bytes.append(reinterpret_cast<const char*>(target.data + y * target.pitch), row);
    {
        Ledger& ledger = TheLedger();
        std::lock_guard lock(ledger.mutex);
        const std::string folder = Folder();
        if (folder != ledger.folder) ledger.Scan(folder);
        ledger.Add(file, bytes.size());
    }
    // An entry not kept (a full disk, a folder nobody may write to) or lost to a crash is
    // only decoded again.
    QueueCacheWrite(file, std::move(bytes));
}

}  // namespace engine
