/*
 * Saves records as XML text, plain or encrypted and Base64-coded, under the persistent data path,
 * and reads them back. A write goes through SerializeObject and Encrypt to the file layer; a read
 * takes the bytes from ReadBytes to XmlRecord. WriteRecord and ReadRecord handle a single file,
 * while the backup pair adds a second file, claims the data folder and queues its writes.
 * ReadWithBackupRecord should run before the first WriteWithBackupRecord of a name, because it
 * notes in m_held the unreadable files that a save must not replace.
 */
#include "framework/XStorageManager.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/files/FileIO.h"
#include "engine/runtime/Application.h"
#include "framework/Aes256.h"
#include "framework/Base64.h"
#include "framework/XDeploymentSettings.h"
#include "framework/XLog.h"
#include "framework/XmlRecord.h"

namespace Corvane {
namespace {

// The UTF-8 byte order mark. ReadBytes drops it so that it reaches neither the Base64 decoder nor
// the XML reader.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// ---- AES-256-ECB with PKCS#7 ---------------------------------------------------------

std::string Aes(std::string_view key, std::string_view input, bool encrypt) {
    if (key.size() != Aes256::kKeySize) {
        throw engine::IoError("Specified key is not a valid size for this algorithm.");
    }
    if (encrypt) return Aes256EcbEncrypt(key, input);
    // Padding adds at least one byte, so even an empty text encrypts to one full block; empty or
    // partial input cannot be a whole ciphertext.
    if (input.empty() || input.size() % Aes256::kBlockSize != 0) {
        throw engine::IoError("The input data is not a complete block.");
    }
    auto plain = Aes256EcbDecrypt(key, input);
    // A wrong key usually shows up here, as padding that does not fit.
    if (!plain) throw engine::IoError("Padding is invalid and cannot be removed.");
    return std::move(*plain);
}

// Number of UTF-16 units of a UTF-8 text: the length a .NET string of it has.
size_t Utf16Length(std::string_view text) {
    size_t n = 0;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Continuation bytes count nothing. A lead byte counts one unit, or two from 0xF0 up,
        // where UTF-16 needs a surrogate pair: C3 A9 gives 1, F0 9F 98 80 gives 2.
        if ((u & 0xC0) != 0x80) n += u >= 0xF0 ? 2 : 1;
    }
    return n;
}

// Rethrows the stored exception to get its type back, then adds the step that failed. It lets
// callers use one catch-all and still log the cause.
std::string DescribeCurrent(std::exception_ptr error, const char* where) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        return engine::DescribeError(e) + " (in " + where + ")";
    } catch (...) { return std::string("unknown error (in ") + where + ")"; }
}

}  // namespace

// The deployment's key applies until SetEncryptKey accepts another one.
XStorageManager::XStorageManager() : m_encryptKey(XDeploymentSettings::Current().StorageKey) {}

void XStorageManager::SetEncryptKey(const std::string& value) {
    // Measures UTF-16 units; Aes checks the key's byte count itself at each use. A rejected value
    // leaves the current key in force.
    if (Utf16Length(value) != 32) {
        // The rejected text may be a near-miss of the real key: show none of it.
        XLog::Error("set EncryptKey {0} Error", {engine::Value("********")});
        return;
    }
    m_encryptKey = value;
}

std::string XStorageManager::GetFileFullPath(const std::string& fileName) const {
    return engine::JoinPath(engine::Application::PersistentDataPath(), fileName);
}

bool XStorageManager::IsFileExist(const std::string& fileName) const {
    return engine::FileExists(GetFileFullPath(fileName));
}

// Replaces malformed UTF-8 by U+FFFD, whereas ReadBytes returns the content unaltered.
std::string XStorageManager::ReadFile(const std::string& fileName, bool isEncryption) const {
    return UTF8ByteArrayToString(ReadBytes(fileName, isEncryption));
}

std::string XStorageManager::ReadBytes(const std::string& fileName, bool isEncryption) const {
    const std::string path = GetFileFullPath(fileName);
    std::string why;
    auto bytes = engine::ReadFileBytes(path, kMaxFileBytes, &why);
    if (!bytes) throw engine::IoError("Could not read the file " + path + ": " + why);
    std::string_view view(*bytes);
    if (view.substr(0, kBom.size()) == kBom) view.remove_prefix(kBom.size());
    if (!isEncryption) return std::string(view);
    // Undoes Encrypt in reverse order: Base64 first, then AES.
    return Aes(StringToUTF8ByteArray(m_encryptKey), Base64::Decode(view), false);
}

void XStorageManager::WriteFile(const std::string& fileName, const std::string& strFileData,
                                bool isEncryption) const {
    CreateTextFile(GetFileFullPath(fileName), strFileData, isEncryption);
}

// Here fileName is a full path and is used as it stands; WriteFile does the joining.
void XStorageManager::CreateTextFile(const std::string& fileName, const std::string& strFileData,
                                     bool isEncryption) const {
    // Encrypted first, so a failure leaves the old file untouched.
    const std::string content = isEncryption ? Encrypt(strFileData) : strFileData;
    engine::WriteFileAtomic(fileName, StringToUTF8ByteArray(content));
}

std::string XStorageManager::SerializeObject(const XStorageData& data, std::string_view type) const {
    return UTF8ByteArrayToString(XmlRecord::Write(data, type));
}

void XStorageManager::DeserializeObject(std::string_view data, XStorageData& into,
                                        std::string_view type) const {
    XmlRecord::Read(StringToUTF8ByteArray(data), into, type);
}

// Base64 comes last so that the stored content is plain text.
std::string XStorageManager::Encrypt(std::string_view toE) const {
    return Base64::Encode(Aes(StringToUTF8ByteArray(m_encryptKey), StringToUTF8ByteArray(toE), true));
}

std::string XStorageManager::Decrypt(std::string_view toD) const {
    const std::string cipher = Base64::Decode(toD);
    return UTF8ByteArrayToString(Aes(StringToUTF8ByteArray(m_encryptKey), cipher, false));
}

// Copies well-formed UTF-8 sequences and puts one U+FFFD in place of each malformed one, so the
// result is valid UTF-8 for any input.
std::string XStorageManager::UTF8ByteArrayToString(std::string_view characters) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(characters.size());
    const auto* s = reinterpret_cast<const unsigned char*>(characters.data());
    const size_t n = characters.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        size_t len = 0;
        // The smallest code point that needs this length. E0 80 AF decodes to 0x2F, below 0x800,
        // and is therefore refused as overlong.
        uint32_t min = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
            min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
            min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
            min = 0x10000;
        }
        size_t k = 1;
        if (len != 0) {
            // Stops at the first byte that does not continue the sequence, leaving k as the number
            // of bytes consumed. E2 82 AC runs through 0x2, 0x82 and 0x20AC.
            for (; k < len && i + k < n && (s[i + k] & 0xC0) == 0x80; ++k) {
                cp = cp << 6 | (s[i + k] & 0x3F);
            }
        }
        // The last test refuses surrogates, which UTF-8 may not encode: ED A0 80 would give
        // 0xD800.
        if (len == 0 || k < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += kReplacement;
            // Skips only the bytes that belonged to the broken sequence, so the next one is read
            // afresh: E2 82 41 gives one U+FFFD and then "A".
            i += (len == 0 || k == 0) ? 1 : k;
            continue;
        }
        out.append(characters.substr(i, len));
        i += len;
    }
    return out;
}

std::string XStorageManager::StringToUTF8ByteArray(std::string_view param) { return std::string(param); }

// Failures end in the log and the caller is not told; WriteWithBackupRecord is the variant that
// reports them.
void XStorageManager::WriteRecord(const XStorageData& data, std::string_view type,
                                  const std::string& fileName, bool isEncryption) {
    // Names the running step for the error entry, so it must change before each call it describes.
    const char* step = "SerializeObject";
    try {
        const std::string text = SerializeObject(data, type);
        step = "WriteFile";
        WriteFile(fileName, text, isEncryption);
    } catch (...) {
        XLog::Error(
            "Write {0} error, Because {1}!",
            {engine::Value(fileName), engine::Value(DescribeCurrent(std::current_exception(), step))});
    }
}

// False means either no file, with nothing logged and `why` untouched, or a failed read, which is
// logged and described in `why`. Callers that must tell the two apart check the path first.
bool XStorageManager::ReadRecord(XStorageData& into, std::string_view type, const std::string& fileName,
                                 bool isEncryption, std::string* why) {
    std::string because;
    try {
        // Anything at the path that is not a readable file (a folder, say) is an error.
        if (!engine::PathTaken(GetFileFullPath(fileName))) return false;
        // The decrypted bytes as they are, so that a damaged block's invalid UTF-8 is refused
        // rather than read as replacement characters.
        XmlRecord::Read(ReadBytes(fileName, isEncryption), into, type);
        return true;
    } catch (const std::exception& e) { because = e.what(); } catch (...) {
        because = "unknown error";
    }
    XLog::Error("Read fileName : {0} error. Because {1}", {engine::Value(fileName), engine::Value(because)});
    if (why) *why = std::move(because);
    return false;
}

// Tries the file, then its backup, and reports through `outcome` which one was read and what went
// wrong. The backup is read into an object of its own, so whatever a failed read left in `current`
// cannot mix with it.
void XStorageManager::ReadWithBackupRecord(XStorageData& current, XStorageData& backup, std::string_view type,
                                           const std::string& fileName, bool isEncryption,
                                           XRecordOutcome& outcome) {
    outcome = {};
    outcome.folderInUse = !engine::Application::ClaimPersistentDataPath();
    const std::string backupName = BackupName(fileName);
    // Asked beforehand because ReadRecord returns false for a missing file as well as for an
    // unreadable one.
    const bool hadFile = engine::PathTaken(GetFileFullPath(fileName));
    std::string why;
    if (hadFile && ReadRecord(current, type, fileName, isEncryption, &why)) {
        outcome.source = XRecordOutcome::ESource::Current;
        return;
    }
    if (hadFile) {
        outcome.problem = fileName + ": " + why;
        // Kept as it is, under another name, so that no save replaces it. A second game
        // must not move the first one's file.
        if (!outcome.folderInUse) outcome.keptAs = MoveAside(fileName);
        // No new name means the bad file is still in place, because the move failed or was not
        // allowed. Holding the name makes WriteWithBackupRecord refuse to save over it.
        if (outcome.keptAs.empty()) {
            outcome.fileHeld = true;
            m_held.insert(fileName);
        }
    }
    // Also reached when the main file is merely missing, so a surviving backup is still used.
    const bool hadBackup = engine::PathTaken(GetFileFullPath(backupName));
    std::string backupWhy;
    if (hadBackup && ReadRecord(backup, type, backupName, isEncryption, &backupWhy)) {
        outcome.source = XRecordOutcome::ESource::Backup;
        engine::Log::Raw(
            engine::LogChannel::Warning,
            "Progress read from the backup " + GetFileFullPath(backupName) + ": " +
                (hadFile ? outcome.problem : fileName + " is missing") +
                (outcome.keptAs.empty() ? "" : "; the unreadable file is kept as " + outcome.keptAs));
        return;
    }
    if (hadBackup) {
        // Joins both causes with "; " when the main file failed too, and starts the text when it
        // was only missing.
        outcome.problem += (outcome.problem.empty() ? "" : "; ") + backupName + ": " + backupWhy;
        // The next save but one would replace it: kept too, for whoever can make use of it.
        if (!outcome.folderInUse) (void)MoveAside(backupName);
    }
    // With neither file present, as on a first start, the problem is empty and nothing is logged.
    if (!outcome.problem.empty()) {
        engine::Log::Raw(
            engine::LogChannel::Error,
            "Progress reset, nothing could be read: " + outcome.problem +
                (outcome.keptAs.empty() ? "" : "; the unreadable file is kept as " + outcome.keptAs));
    }
}

// Returns the new name without its folder, or an empty string when the file stayed where it was.
std::string XStorageManager::MoveAside(const std::string& fileName) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (int n = 0; n < 100; ++n) {
        // The first try has no number; later ones end in -1 to -99, for files set aside within the
        // same second.
        const std::string name = fileName + ".unreadable-" + stamp + (n ? "-" + std::to_string(n) : "");
        const std::string to = GetFileFullPath(name);
        // POSIX rename replaces an existing target without asking, so a taken name has to be
        // skipped here.
        if (engine::PathTaken(to)) continue;
        if (std::rename(GetFileFullPath(fileName).c_str(), to.c_str()) == 0) return name;
        engine::Log::Raw(engine::LogChannel::Error,
                         "Cannot move the unreadable " + GetFileFullPath(fileName) + " aside (" +
                             std::strerror(errno) + "): nothing will be saved over it.");
        return {};
    }
    return {};
}

// Logs twice: the first entry is subject to XLog's level mask, the second goes to the engine's log
// directly and gives the full path.
void XStorageManager::LogWriteError(const std::string& fileName, const std::string& because) {
    XLog::Error("Write {0} error, Because {1}!", {engine::Value(fileName), engine::Value(because)});
    engine::Log::Raw(engine::LogChannel::Error,
                     "Progress not saved to " + GetFileFullPath(fileName) + ": " + because);
}

// True means that the write was queued, not that it has reached the disk. Failures up to that
// point return false; later ones are logged and then passed on through failedLater, if it is set.
bool XStorageManager::WriteWithBackupRecord(const XStorageData& data, std::string_view type,
                                            const std::string& fileName, bool isEncryption,
                                            std::function<void()> failedLater) {
    // Both refusals come before any work, so a refused save changes no file.
    if (!engine::Application::ClaimPersistentDataPath()) {
        LogWriteError(fileName, "another game uses the data folder");
        return false;
    }
    if (m_held.contains(fileName)) {
        LogWriteError(fileName, "the unreadable file there could not be moved aside");
        return false;
    }
    const char* step = "SerializeObject";
    try {
        const std::string text = SerializeObject(data, type);
        step = "Encrypt";
        // Encrypted first, so a failure leaves the old file untouched.
        const std::string content = isEncryption ? Encrypt(text) : text;
        step = "WriteFile";
        // Copies the file name, since the caller's string may be gone when the write fails. It
        // also keeps `this`, so the manager must outlive its queued writes.
        auto failed = [this, fileName, failedLater = std::move(failedLater)](const std::string& why) {
            LogWriteError(fileName, why + " (in WriteFile)");
            if (failedLater) failedLater();
        };
        engine::QueueWrite({GetFileFullPath(fileName), StringToUTF8ByteArray(content),
                            GetFileFullPath(BackupName(fileName)), std::move(failed), kMaxFileBytes});
        return true;
    } catch (...) { LogWriteError(fileName, DescribeCurrent(std::current_exception(), step)); }
    return false;
}

}  // namespace Corvane
