// Saves records as XML documents in the per-user data directory, optionally encrypted
// (AES-256-ECB, PKCS#7, Base64), and reads them back. Failures are logged, never thrown.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/Component.h"
#include "framework/ClassName.h"
#include "framework/XManager.h"
#include "framework/XStorageData.h"

namespace Corvane {

// What ReadWithBackup found, for the caller to tell the player.
struct XRecordOutcome {
    enum class ESource { Fresh, Current, Backup };
    ESource source = ESource::Fresh;
    // Why the file, and then its backup, could not be read; empty when the file was read, or
    // when neither ever existed.
    std::string problem;
    // The name an unreadable file was moved to, in the same folder; empty when none was.
    std::string keptAs;
    // Another game holds the data folder: nothing is saved in this run.
    bool folderInUse = false;
    // An unreadable file could not be moved aside: nothing is saved over it in this run.
    bool fileHeld = false;
};

class XStorageManager : public engine::ComponentOf<XStorageManager, XManager> {
public:
    // The most a file it reads may hold: a full record is under 10 KB; far below what would
    // exhaust memory when a path names something else.
    static constexpr size_t kMaxFileBytes = size_t{1} << 20;

    // The key comes from the deployment settings.
    XStorageManager();

    [[nodiscard]] const std::string& EncryptKey() const noexcept { return m_encryptKey; }
    // Keeps the old key (and logs) unless `value` is exactly 32 characters long.
    void SetEncryptKey(const std::string& value);

    template <class T>
    void Write(const T& data, const std::string& fileName, bool isEncryption) {
        WriteRecord(data, SimpleClassName<T>(), fileName, isEncryption);
    }
    // The record, or nothing when the file is missing (silently) or unreadable (logged).
    template <class T>
    [[nodiscard]] std::optional<T> Read(const std::string& fileName, bool isEncryption) {
        T record{};
        if (!ReadRecord(record, SimpleClassName<T>(), fileName, isEncryption)) return std::nullopt;
        return record;
    }

    // A record that is never lost silently. The file is read; when something is there that
    // cannot be read (damaged, foreign, not a file), it is moved aside under a name of its
    // own and the backup `fileName`.bak, the record before the last save, is read instead.
    // The data folder is claimed for this game (Application::ClaimPersistentDataPath).
    template <class T>
    [[nodiscard]] std::optional<T> ReadWithBackup(const std::string& fileName, bool isEncryption,
                                                  XRecordOutcome& outcome) {
        T current{};
        T backup{};
        ReadWithBackupRecord(current, backup, SimpleClassName<T>(), fileName, isEncryption, outcome);
        switch (outcome.source) {
            case XRecordOutcome::ESource::Current: return current;
            case XRecordOutcome::ESource::Backup: return backup;
            case XRecordOutcome::ESource::Fresh: break;
        }
        return std::nullopt;
    }
    // As Write, keeping the file it replaces as `fileName`.bak. Refuses, and leaves every
    // file as it was, while another game holds the data folder or an unreadable file could
    // not be moved aside. False when nothing was saved (the reason is logged). The file is
    // written through engine::QueueWrite: with writes behind, a write that fails later is
    // logged then and `failedLater` called; the file on disk stays as it was.
    template <class T>
    bool WriteWithBackup(const T& data, const std::string& fileName, bool isEncryption,
                         std::function<void()> failedLater = {}) {
        return WriteWithBackupRecord(data, SimpleClassName<T>(), fileName, isEncryption,
                                     std::move(failedLater));
    }
    [[nodiscard]] static std::string BackupName(const std::string& fileName) { return fileName + ".bak"; }

    [[nodiscard]] std::string GetFileFullPath(const std::string& fileName) const;
    [[nodiscard]] bool IsFileExist(const std::string& fileName) const;
    // The file's text (a leading byte-order mark skipped), decrypted when asked. Throws.
    [[nodiscard]] std::string ReadFile(const std::string& fileName, bool isEncryption) const;
    // Replaces the file atomically. Throws.
    void WriteFile(const std::string& fileName, const std::string& strFileData, bool isEncryption) const;
    // As WriteFile, with `fileName` used as the complete path.
    void CreateTextFile(const std::string& fileName, const std::string& strFileData, bool isEncryption) const;

    // The document text, beginning with the byte-order mark (U+FEFF).
    [[nodiscard]] std::string SerializeObject(const XStorageData& data, std::string_view type) const;
    // Fills `into` from the document; throws when it is malformed or its root is not `type`.
    void DeserializeObject(std::string_view data, XStorageData& into, std::string_view type) const;
    template <class T>
    [[nodiscard]] T DeserializeObject(std::string_view data) const {
        T record{};
        DeserializeObject(data, record, SimpleClassName<T>());
        return record;
    }

    [[nodiscard]] std::string Encrypt(std::string_view toE) const;
    [[nodiscard]] std::string Decrypt(std::string_view toD) const;

    // Bytes to text: invalid UTF-8 sequences become U+FFFD, as a UTF-8 decoder does.
    [[nodiscard]] static std::string UTF8ByteArrayToString(std::string_view characters);
    // Text to bytes (texts are held as UTF-8 already).
    [[nodiscard]] static std::string StringToUTF8ByteArray(std::string_view param);

private:
    // The file's bytes, decrypted when asked, not decoded as text. Throws.
    [[nodiscard]] std::string ReadBytes(const std::string& fileName, bool isEncryption) const;
    void WriteRecord(const XStorageData& data, std::string_view type, const std::string& fileName,
                     bool isEncryption);
    // `why`, when given, receives the reason a file that exists could not be read.
    bool ReadRecord(XStorageData& into, std::string_view type, const std::string& fileName, bool isEncryption,
                    std::string* why = nullptr);
    void ReadWithBackupRecord(XStorageData& current, XStorageData& backup, std::string_view type,
                              const std::string& fileName, bool isEncryption, XRecordOutcome& outcome);
    bool WriteWithBackupRecord(const XStorageData& data, std::string_view type, const std::string& fileName,
                               bool isEncryption, std::function<void()> failedLater);
    // Moves the unreadable `fileName` to a name no other file has; that name, or empty.
    std::string MoveAside(const std::string& fileName);
    void LogWriteError(const std::string& fileName, const std::string& because);

    std::string m_encryptKey;
    // Files whose unreadable content could not be moved aside: never saved over.
    std::set<std::string> m_held;
};

}  // namespace Corvane
