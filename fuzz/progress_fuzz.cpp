// Feeds arbitrary bytes to the progress-file read path: Base64, AES and XML. The first
// byte chooses the way in: 0 the bytes are the encrypted file, 1 the plain file, 2 the
// bytes are encrypted first (so the fuzzer reaches the XML reader through the cipher).
// Every input reads as a record or as nothing; nothing crashes, nothing else is thrown.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Errors.h"
#include "engine/files/FileIO.h"
#include "engine/runtime/Application.h"
#include "framework/XDeploymentSettings.h"
#include "framework/XLog.h"
#include "framework/XStorageManager.h"
#include "game/model/XMapData.h"

namespace {

[[noreturn]] void Broken() { __builtin_trap(); }

Corvane::XStorageManager& Storage() {
    static Corvane::XStorageManager* storage = [] {
        Corvane::XLog::CloseLog(Corvane::XLog::LogType::All);
        Corvane::XDeploymentSettings settings;
        settings.StorageKey = "01234567890123456789012345678901";
        Corvane::XDeploymentSettings::SetCurrent(settings);
        const auto dir =
            std::filesystem::temp_directory_path() / ("unlit-progress-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        return new Corvane::XStorageManager();
    }();
    return *storage;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    auto& storage = Storage();
    const int mode = data[0] % 3;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (mode == 2) bytes = storage.Encrypt(bytes);
    const std::string path = storage.GetFileFullPath("map");
    engine::WriteFileAtomic(path, bytes);
    const auto record = storage.Read<XMapData>("map", mode != 1);
    if (record) {
        // What was read writes and reads back the same.
        storage.Write(*record, "again", true);
        const auto again = storage.Read<XMapData>("again", true);
        if (!again || !(*again == *record)) Broken();
    }
    // The steps on their own raise only our errors.
    try {
        const std::string text = mode == 1 ? bytes : storage.Decrypt(bytes);
        (void)storage.DeserializeObject<XMapData>(text);
    } catch (const engine::Error&) {}
    if (engine::ReadFileBytes(path, Corvane::XStorageManager::kMaxFileBytes) != bytes)
        Broken();  // reading never touches the file
    return 0;
}
