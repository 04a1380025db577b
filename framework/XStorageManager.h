// Saves records as XML documents in the per-user data directory, optionally encrypted
// (AES-256-ECB, PKCS#7, Base64), and reads them back. Failures are logged, never thrown.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "framework/ClassName.h"
#include "framework/XManager.h"
#include "framework/XStorageData.h"

namespace Corvane {

class XStorageManager : public engine::ComponentOf<XStorageManager, XManager> {
public:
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

    [[nodiscard]] std::string GetFileFullPath(const std::string& fileName) const;
    [[nodiscard]] bool IsFileExist(const std::string& fileName) const;
    // The file's text (a leading byte-order mark skipped), decrypted when asked. Throws.
    [[nodiscard]] std::string ReadFile(const std::string& fileName, bool isEncryption) const;
    // Replaces the file atomically. Throws.
    void WriteFile(const std::string& fileName, const std::string& strFileData,
                   bool isEncryption) const;
    // As WriteFile, with `fileName` used as the complete path.
    void CreateTextFile(const std::string& fileName, const std::string& strFileData,
                        bool isEncryption) const;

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
    void WriteRecord(const XStorageData& data, std::string_view type, const std::string& fileName,
                     bool isEncryption);
    bool ReadRecord(XStorageData& into, std::string_view type, const std::string& fileName,
                    bool isEncryption);

    std::string m_encryptKey;
};

}  // namespace Corvane
