/*
 * Reads whole files under a size cap, replaces files through a temporary one, and holds a lock
 * through an open descriptor. Reading and the standalone check share one refusal rule, where an
 * empty string means acceptable. Reads and locking report failure by an empty result plus an
 * optional reason, while writing throws IoError. A single process-wide hook is told of each write
 * once the new file is in place.
 */
#include "engine/FileIO.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/Errors.h"

namespace engine {

namespace {

// A function-local static is built at first use, so a hook can be set even during another file's
// static initialisation.
std::function<void(const std::string&)>& AfterWrite() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::string TooLarge(size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

// The reason a file with this status may not be read, or empty.
std::string Refusal(const struct stat& st, size_t maxBytes) {
    // The type is tested first because st_size is a content length only for regular files. A file
    // of exactly maxBytes passes.
    if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return TooLarge(maxBytes);
    return {};
}

}  // namespace

// The path may name something else by the time it is opened, so ReadFileBytes repeats this test on
// its own descriptor.
std::string CheckRegularFile(const std::string& path, size_t maxBytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
    return Refusal(st, maxBytes);
}

std::optional<std::string> ReadFileBytes(const std::string& path, size_t maxBytes, std::string* why) {
    std::string reason;
    auto fail = [&](std::string r) -> std::optional<std::string> {
        if (why) *why = std::move(r);
        return std::nullopt;
    };
    // Non-blocking, so that opening a FIFO returns at once; the type check then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat st {};
    // Checking the open descriptor, not the path, ties the verdict to the very file that is read.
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
        // A full buffer must grow before the next read, since a zero-length read returns 0 and
        // would look like the end. With a 10-byte file and a cap of 100, the buffer grows from 10
        // to 101, the next read returns 0, and done stays 10.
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
    // Cuts the unused tail, including when the file shrank after fstat.
    out.resize(done);
    return out;
}

// lstat does not follow links, so a dangling symlink counts as taken.
bool PathTaken(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::unique_ptr<FolderLock> FolderLock::TryAcquire(const std::string& lockFile, std::string* why) {
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (why) *why = std::string("cannot open ") + lockFile + ": " + std::strerror(errno);
        return nullptr;
    }
    // The lock belongs to this open description: a second attempt fails at once, even within the
    // same process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (why) *why = err == EWOULDBLOCK ? lockFile + " is locked" : lockFile + ": " + std::strerror(err);
        return nullptr;
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

// Closing releases the lock; the lock file stays on disk.
FolderLock::~FolderLock() { ::close(m_fd); }

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string JoinPath(std::string_view dir, std::string_view name) {
    if (dir.empty()) return std::string(name);
    std::string out(dir);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

void WriteFileAtomic(const std::string& path, std::string_view bytes) {
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw IoError("Could not create " + tmp + ": " + std::strerror(errno));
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
    // Saved before close, which may overwrite errno.
    const int syncErr = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        const int err = synced ? errno : syncErr;
        ::unlink(tmp.c_str());
        throw IoError("Could not flush " + tmp + ": " + std::strerror(err));
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        throw IoError("Could not replace " + path + ": " + std::strerror(err));
    }
    // Make the rename itself durable.
    const std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent, hence ".". Failure here is ignored because the replacement
    // has already happened.
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (AfterWrite()) AfterWrite()(path);
}

void SetAfterWrite(std::function<void(const std::string& path)> hook) { AfterWrite() = std::move(hook); }

}  // namespace engine
