#include "engine/files/FileIO.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using AfterWriteHook = std::function<void(const std::string&)>;

// The writes behind: one thread, one queue, shared with the threads that queue and read.
struct Writer {
    std::mutex mutex;
    std::condition_variable wake;  // a write queued, or the thread asked to stop
    std::condition_variable done;  // a write finished
    std::deque<QueuedWrite> queue;
    const QueuedWrite* current = nullptr;        // the write under way, off the queue
    std::vector<std::function<void()>> results;  // to be called on the frame loop's thread
    std::thread thread;                          // touched only by the thread that starts and stops it
    std::thread::id writerId;
    bool running = false;
    bool stop = false;
    // The failure handler of the last write done at once to each path, for WriteLost.
    std::map<std::string, std::function<void(const std::string&)>> lastDone;
    AfterWriteHook afterWrite;  // read by the writer's thread too: set it while none runs

    Writer() = default;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    // Writes still queued are done before the thread goes; their results, for a game that
    // has gone, are not.
    ~Writer() {
        {
            std::lock_guard lock(mutex);
            if (!running) return;
            stop = true;
            wake.notify_one();
        }
        thread.join();
    }
};

// The engine's writer. Its thread is handed the writer itself and never asks for it here.
Writer& W() { return Engine::Current().Context().Get<Writer>(); }

bool Touches(const QueuedWrite& w, const std::string& path) { return w.path == path || w.backupPath == path; }

// Waits while a write behind involves `path`. The writer thread itself (an after-write hook
// reading the file it was told of) never waits.
void WaitForWritesTo(const std::string& path) {
    Writer& w = W();
    std::unique_lock lock(w.mutex);
    if (std::this_thread::get_id() == w.writerId) return;
    w.done.wait(lock, [&] {
        if (w.current && Touches(*w.current, path)) return false;
        return std::none_of(w.queue.begin(), w.queue.end(),
                            [&](const QueuedWrite& q) { return Touches(q, path); });
    });
}

std::string TooLarge(size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

// The reason a file with this status may not be read, or empty.
std::string Refusal(const struct stat& st, size_t maxBytes) {
    if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return TooLarge(maxBytes);
    return {};
}

}  // namespace

std::string CheckRegularFile(const std::string& path, size_t maxBytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
    return Refusal(st, maxBytes);
}

namespace {

std::optional<std::string> ReadNow(const std::string& path, size_t maxBytes, std::string* why) {
    std::string reason;
    auto fail = [&](std::string r) -> std::optional<std::string> {
        if (why) *why = std::move(r);
        return std::nullopt;
    };
    // Non-blocking, so that opening a FIFO returns at once; the type check then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) reason = std::strerror(errno);
    else reason = Refusal(st, maxBytes);
    if (!reason.empty()) {
        ::close(fd);
        return fail(std::move(reason));
    }
    std::string out(static_cast<size_t>(st.st_size), '\0');
    size_t done = 0;
    // One byte past the cap tells a file that grew since fstat from one that did not.
    for (;;) {
        if (done == out.size()) {
            if (out.size() > maxBytes) break;
            out.resize(std::min(maxBytes + 1, out.size() + 4096));
        }
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::strerror(errno);
            break;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (reason.empty() && done > maxBytes) reason = TooLarge(maxBytes);
    if (!reason.empty()) return fail(std::move(reason));
    out.resize(done);
    return out;
}

}  // namespace

size_t ReadUpTo(int fd, void* to, size_t n) {
    auto* at = static_cast<char*>(to);
    size_t done = 0;
    while (done < n) {
        const ssize_t got = ::read(fd, at + done, n - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

namespace {

bool PathTakenNow(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool FileExistsNow(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path, size_t maxBytes, std::string* why) {
    WaitForWritesTo(path);
    return ReadNow(path, maxBytes, why);
}

bool PathTaken(const std::string& path) {
    WaitForWritesTo(path);
    return PathTakenNow(path);
}

std::unique_ptr<FolderLock> FolderLock::TryAcquire(const std::string& lockFile, std::string* why) {
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && (errno == EROFS || errno == EACCES)) {
        // A folder nobody may write to: a lock file already there still tells two games
        // apart; without one there is nothing either could spoil.
        fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0 && errno == ENOENT) return std::unique_ptr<FolderLock>(new FolderLock(-1));
    }
    if (fd < 0) {
        if (why) *why = std::string("cannot open ") + lockFile + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (why) *why = err == EWOULDBLOCK ? lockFile + " is locked" : lockFile + ": " + std::strerror(err);
        return nullptr;
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
    if (m_fd >= 0) ::close(m_fd);
}

bool FileExists(const std::string& path) {
    WaitForWritesTo(path);
    return FileExistsNow(path);
}

std::string FileStamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "-";
    auto ns = [](const struct timespec& t) {
        return std::to_string(static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    };
    return std::to_string(static_cast<unsigned long long>(st.st_ino)) + "/" +
           std::to_string(static_cast<long long>(st.st_size)) + "/" + ns(st.st_mtim) + "/" + ns(st.st_ctim);
}

std::string JoinPath(std::string_view dir, std::string_view name) {
    if (dir.empty()) return std::string(name);
    std::string out(dir);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

namespace {

// Why the file at `path` may not be replaced, or empty: only a regular file (or nothing) is,
// never what a link points to, a device, a FIFO or a folder. Not followed if a link.
std::string TargetRefusal(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};  // nothing there, or the write fails on its own
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISLNK(st.st_mode)) return "a link, not a file";
    if (S_ISDIR(st.st_mode)) return "a folder, not a file";
    return "not a regular file";
}

// A name beside `path` that no other writer (another thread, another game on the same
// folder) picks: this process's id, a count and a random part.
std::string TemporaryName(const std::string& path) {
    static std::atomic<unsigned> count{0};
    static const unsigned long long salt = [] {
        std::random_device device;
        return (static_cast<unsigned long long>(device()) << 32) ^ device();
    }();
    char tail[64];
    std::snprintf(
        tail, sizeof tail, ".tmp.%ld.%u.%llx", static_cast<long>(::getpid()), count++,
        salt ^ static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return path + tail;
}

// Creates a new temporary file beside `path`: never an existing one, never through a link,
// and never waiting for a reader (a FIFO planted under the name is simply not ours).
int CreateTemporary(const std::string& path, std::string& tmp) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        tmp = TemporaryName(path);
        const int fd = ::open(
            tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd >= 0) {
            const int flags = ::fcntl(fd, F_GETFL);
            if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

// Temporaries of `path` left by a writer that was killed mid-write: each name is used once,
// so nothing else would ever take them away. Only regular files of our naming, an hour old.
void SweepStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const std::string prefix = target.filename().string() + ".tmp.";
    std::error_code ec;
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::error_code e;
        if (!it->is_regular_file(e) || it->is_symlink(e)) continue;
        const auto when = it->last_write_time(e);
        if (e || now - when < std::chrono::hours(1)) continue;
        ::unlink(it->path().c_str());
    }
}

void WriteNow(const std::string& path, std::string_view bytes, const AfterWriteHook& after) {
    if (std::string why = TargetRefusal(path); !why.empty())
        throw IoError("Could not replace " + path + ": " + why);
    std::string tmp;
    const int fd = CreateTemporary(path, tmp);
    if (fd < 0) {
        throw IoError("Could not create a temporary file beside " + path + ": " + std::strerror(errno));
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            throw IoError("Could not write " + tmp + ": " + std::strerror(err));
        }
        done += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    const int syncErr = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        const int err = synced ? errno : syncErr;
        ::unlink(tmp.c_str());
        throw IoError("Could not flush " + tmp + ": " + std::strerror(err));
    }
    // Looked at again just before: what took the target's place meanwhile is not replaced.
    if (std::string why = TargetRefusal(path); !why.empty()) {
        ::unlink(tmp.c_str());
        throw IoError("Could not replace " + path + ": " + why);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        throw IoError("Could not replace " + path + ": " + std::strerror(err));
    }
    // Make the rename itself durable.
    const std::string dir = std::filesystem::path(path).parent_path().string();
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    SweepStaleTemporaries(path);
    if (after) after(path);
}

// Keeps the file at `path` as `backup` by a second name for it, which costs nothing, or else
// a copy of at most `maxBytes`. Why no backup could be kept, or empty.
std::string KeepPrevious(const std::string& path, const std::string& backup, size_t maxBytes,
                         const AfterWriteHook& after) {
    if (std::string why = TargetRefusal(backup); !why.empty()) return backup + " is " + why;
    // link() makes a new name and never follows one already there.
    std::string temporary;
    bool linked = false;
    for (int attempt = 0; attempt < 16 && !linked; ++attempt) {
        temporary = TemporaryName(backup);
        linked = ::link(path.c_str(), temporary.c_str()) == 0;
        if (!linked && errno != EEXIST) break;
    }
    if (linked && TargetRefusal(backup).empty() && std::rename(temporary.c_str(), backup.c_str()) == 0)
        return {};
    if (linked) ::unlink(temporary.c_str());
    if (maxBytes == 0) return "no second link to it could be made";
    try {
        std::string why;
        const auto bytes = ReadNow(path, maxBytes, &why);
        if (!bytes) return "could not read " + path + ": " + why;
        WriteNow(backup, *bytes, after);
    } catch (const std::exception& e) { return e.what(); }
    return {};
}

// Does the write; a backup that could not be kept is told to `warn`. Throws as WriteNow.
void Perform(const QueuedWrite& write, const std::function<void(std::string)>& warn,
             const AfterWriteHook& after) {
    if (std::string why = TargetRefusal(write.path); !why.empty())
        throw IoError("Could not replace " + write.path + ": " + why);
    if (!write.backupPath.empty() && FileExistsNow(write.path)) {
        std::string why = KeepPrevious(write.path, write.backupPath, write.backupMaxBytes, after);
        if (!why.empty()) warn("No backup of " + write.path + ": " + why);
    }
    WriteNow(write.path, write.bytes, after);
    if (!write.backupPath.empty()) SweepStaleTemporaries(write.backupPath);
}

void LogBackupWarning(const std::string& why) { Log::Raw(LogChannel::Warning, why); }

#if !defined(__EMSCRIPTEN__)
// The browser build has no threads: there, writes are always done at once.
void WriterLoop(Writer& w) {
    std::unique_lock lock(w.mutex);
    w.writerId = std::this_thread::get_id();
    for (;;) {
        w.wake.wait(lock, [&] { return w.stop || !w.queue.empty(); });
        if (w.queue.empty()) return;
        const QueuedWrite write = std::move(w.queue.front());
        w.queue.pop_front();
        w.current = &write;
        lock.unlock();
        std::vector<std::function<void()>> results;
        auto warn = [&](std::string why) {
            results.emplace_back([why = std::move(why)] { LogBackupWarning(why); });
        };
        try {
            Perform(write, warn, w.afterWrite);
        } catch (const std::exception& e) {
            if (write.onFailure)
                results.emplace_back([f = write.onFailure, why = std::string(e.what())] { f(why); });
        }
        lock.lock();
        w.current = nullptr;
        for (auto& r : results) w.results.push_back(std::move(r));
        w.done.notify_all();
    }
}
#endif

}  // namespace

std::string ReplaceRefusal(const std::string& path) { return TargetRefusal(path); }

void WriteFileAtomic(const std::string& path, std::string_view bytes) {
    WaitForWritesTo(path);
    WriteNow(path, bytes, W().afterWrite);
}

void SetAfterWrite(std::function<void(const std::string& path)> hook) { W().afterWrite = std::move(hook); }

void QueueWrite(QueuedWrite write) {
    Writer& w = W();
    {
        std::lock_guard lock(w.mutex);
        if (w.running) {
            // Only the newest bytes of a path that has not been started on need writing.
            auto same = std::find_if(w.queue.begin(), w.queue.end(), [&](const QueuedWrite& q) {
                return q.path == write.path && q.backupPath == write.backupPath;
            });
            if (same != w.queue.end()) *same = std::move(write);
            else w.queue.push_back(std::move(write));
            w.wake.notify_one();
            return;
        }
    }
    Perform(write, LogBackupWarning, w.afterWrite);
#if defined(__EMSCRIPTEN__)  // the only platform whose writes can be lost after they are done
    if (write.onFailure) {
        std::lock_guard lock(w.mutex);
        w.lastDone[write.path] = std::move(write.onFailure);
    }
#endif
}

void WriteLost(const std::string& path, const std::string& why) {
    Writer& w = W();
    std::lock_guard lock(w.mutex);
    const auto it = w.lastDone.find(path);
    if (it == w.lastDone.end()) return;
    w.results.emplace_back([failed = it->second, why] { failed(why); });
}

void SetWritesBehind(bool on) {
    Writer& w = W();
    if (on) {
#if !defined(__EMSCRIPTEN__)
        std::lock_guard lock(w.mutex);
        if (w.running) return;
        w.running = true;
        w.stop = false;
        w.thread = std::thread(WriterLoop, std::ref(w));
#endif
        return;
    }
    {
        std::lock_guard lock(w.mutex);
        if (!w.running) return;
        w.stop = true;
        w.wake.notify_one();
    }
    w.thread.join();
    {
        // Writes queued from now on are done at once.
        std::lock_guard lock(w.mutex);
        w.running = false;
        w.writerId = {};
    }
    DeliverWriteFailures();
}

void FinishWrites() {
    Writer& w = W();
    {
        std::unique_lock lock(w.mutex);
        w.done.wait(lock, [&] { return w.queue.empty() && !w.current; });
    }
    DeliverWriteFailures();
}

bool FinishWritesWithin(double seconds) {
    Writer& w = W();
    bool done = false;
    {
        std::unique_lock lock(w.mutex);
        done = w.done.wait_for(lock, std::chrono::duration<double>(seconds),
                               [&] { return w.queue.empty() && !w.current; });
    }
    DeliverWriteFailures();
    return done;
}

void DeliverWriteFailures() {
    std::vector<std::function<void()>> results;
    {
        Writer& w = W();
        std::lock_guard lock(w.mutex);
        results.swap(w.results);
    }
    for (auto& r : results) r();
}

}  // namespace engine
