// Plain file access for the engine and the layers above.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The most each kind of file the engine reads may hold: far above anything the game ships or
// writes, far below what would exhaust memory when a path names something else. The layers
// above name the caps of their own kinds of file beside the code that reads them.
namespace FileCap {
inline constexpr size_t kPreferences = size_t{64} << 10;
inline constexpr size_t kSettings = size_t{64} << 10;
inline constexpr size_t kText = size_t{4} << 20;  // texts found by path, scripts
inline constexpr size_t kPicture = size_t{32} << 20;
inline constexpr size_t kSound = size_t{64} << 20;
inline constexpr size_t kFont = size_t{64} << 20;  // a CJK collection is about 20 MB
}  // namespace FileCap

// Why `path` is not a regular file of at most `maxBytes` ("not a regular file", "larger
// than N bytes", or the system's reason); empty when it is. For paths handed on to a
// library that opens them itself.
[[nodiscard]] std::string CheckRegularFile(const std::string& path, size_t maxBytes);
// The whole file, or nothing when it is missing, not a regular file (a device, a FIFO, a
// folder), larger than `maxBytes` or unreadable; `why`, when given, receives the reason.
// Never blocks on a FIFO and never reads more than `maxBytes` + 1 bytes.
[[nodiscard]] std::optional<std::string> ReadFileBytes(const std::string& path, size_t maxBytes,
                                                       std::string* why = nullptr);
// Up to `n` bytes from the open file `fd` at its position, read again after an
// interruption: fewer only at its end or an error.
[[nodiscard]] size_t ReadUpTo(int fd, void* to, size_t n);
// Replaces `path` by writing a temporary file beside it, flushing it to disk and renaming
// it over the old one: a crash leaves the old file or the new one, never a damaged one.
// The temporary file is made new under a name of its own (never one already there, never
// through a link, never waiting on a FIFO), and only a regular file is replaced: a link, a
// device, a FIFO or a folder at `path` is refused. Every durable write of the game goes
// through here. Throws IoError naming the file and the reason.
void WriteFileAtomic(const std::string& path, std::string_view bytes);
// Why WriteFileAtomic would refuse to replace what is at `path` ("a link, not a file", "a
// folder, not a file", "not a regular file"), or empty.
[[nodiscard]] std::string ReplaceRefusal(const std::string& path);
// Called after each WriteFileAtomic that succeeded, with its path: where files are durable
// only once the platform copies them out (a browser's storage), it does so from here. With
// writes behind (below) it is called on the writer thread.
void SetAfterWrite(std::function<void(const std::string& path)> hook);

// A durable write the caller need not wait for.
struct QueuedWrite {
    std::string path;
    std::string bytes;
    // When not empty: the file at `path`, if there is one, is first kept under this name (a
    // second link to it, else a copy), as it was just before this write.
    std::string backupPath;
    // Why the write failed (the file at `path` is as it was), when the write was done behind.
    std::function<void(const std::string& why)> onFailure;
    // The most the file at `path` may hold for a copy of it to be kept, where no second link
    // can be made; 0 keeps none.
    size_t backupMaxBytes = 0;
};
// Writes `write.path` through WriteFileAtomic. Without writes behind, at once: throws as
// WriteFileAtomic does and never calls `onFailure`. With them, the writer thread does the
// writes in the order they were queued, and a write still waiting for its turn is replaced
// by a newer one of the same path; a failure reaches `onFailure` from DeliverWriteFailures.
// Reading or testing a path with a write waiting or under way (ReadFileBytes, FileExists,
// PathTaken, WriteFileAtomic) waits for that write first.
void QueueWrite(QueuedWrite write);
// Starts or stops the writer thread, so that the syncs of a save stay off the frame. Stopping
// waits for every queued write and delivers their failures. Where there are no threads (a
// browser), writes stay at once.
void SetWritesBehind(bool on);
// Waits until every queued write is done, then delivers their failures.
void FinishWrites();
// The same, waiting `seconds` at most: false when a write is still under way or waiting.
[[nodiscard]] bool FinishWritesWithin(double seconds);
// Calls, on this thread, the `onFailure` of each write behind that failed since the last
// call, and logs the backups that could not be kept. The frame loop calls it every frame.
void DeliverWriteFailures();
// A write that was done but did not last: where files are durable only once the platform
// copies them out (a browser's storage) and that copy failed. The `onFailure` of the last
// queued write of `path` hears `why` from DeliverWriteFailures, as a failed write behind's
// would. Nothing happens for a path no queued write with an `onFailure` has written.
void WriteLost(const std::string& path, const std::string& why);
[[nodiscard]] bool FileExists(const std::string& path);
// What changes whenever what is at `path` (links followed) is replaced, written to or, for a
// folder, gains, loses or renames an entry: its inode, size, and modification and change
// times in nanoseconds, as one text; "-" when nothing is there. For answers worked out from
// files, kept until one of those files changes. One stat call.
[[nodiscard]] std::string FileStamp(const std::string& path);
// Whether anything (a file, a folder, a link, a device) is at `path`.
[[nodiscard]] bool PathTaken(const std::string& path);

// An exclusive advisory lock (flock) on a file, held while the object lives. The lock goes
// with the process: a game that is killed leaves no stale lock behind.
class FolderLock {
public:
    // Null, with the reason in `why`, when another process holds the lock or the file
    // cannot be created. In a folder that cannot be written to and holds no lock file, a
    // lock that guards nothing: no game can change anything there.
    [[nodiscard]] static std::unique_ptr<FolderLock> TryAcquire(const std::string& lockFile,
                                                                std::string* why);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : m_fd(fd) {}
    int m_fd;
};
// Joins with the platform's separator.
[[nodiscard]] std::string JoinPath(std::string_view dir, std::string_view name);

}  // namespace engine
