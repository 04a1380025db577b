// Progress that is never lost silently: an unreadable record is moved aside, never saved
// over; the backup of the last good record is read instead; the player is told once; a
// second game on the same data folder saves nothing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "FullDisk.h"
#include "ModelFixture.h"
#include "engine/files/FileIO.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Preferences.h"
#include "framework/XEventHandler.h"
#include "framework/XStorageManager.h"

namespace fs = std::filesystem;

namespace {

using Keys = std::vector<std::string>;

// Each test puts files in the data folder, calls Start() so that the models load them, clears
// levels, then compares three views of the outcome: the raw bytes on disk, the notice keys handed
// out by TakeNotices(), and the number of "ShowNotice" events. Bytes() shows whether a file was
// touched at all, while SavedLevels() decodes the record through the storage manager. The state
// under test, such as a spoiled file, a held lock or a guard, has to be in place before Start();
// the disk-full tests are different and bring the fault in afterwards, so that loading succeeds
// and only saving fails.
class SavedProgressTest : public testing_support::ModelFixture {
protected:
    [[nodiscard]] std::string PathOf(const std::string& name) const { return storage->GetFileFullPath(name); }
    [[nodiscard]] std::string Bytes(const std::string& name) const {
        return engine::ReadFileBytes(PathOf(name), Corvane::XStorageManager::kMaxFileBytes)
            .value_or("<none>");
    }
    // The files moved aside, by name.
    [[nodiscard]] std::vector<std::string> KeptAside() const {
        std::vector<std::string> kept;
        for (const auto& e : fs::directory_iterator(DataDir())) {
            // rfind with position 0 matches at the start of the name only, so a file moved aside
            // from map.bak is not counted here.
            if (e.path().filename().string().rfind("map.unreadable-", 0) == 0)
                kept.push_back(e.path().string());
        }
        return kept;
    }
    // Starts the models, counting the "ShowNotice" events.
    void Start() {
        // The handler goes in before the models are registered, because a notice about the saved
        // record is raised while they start and would otherwise go uncounted.
        controller.RegisterEvent("ShowNotice",
                                 Corvane::XEventHandler::Bind(this, &SavedProgressTest::OnNotice));
        StartModels();
    }
    void OnNotice(Corvane::XEventParams*) { ++announced; }
    // Finishes the current level in one step and moves on. Each call is expected to add one level
    // to the saved record when saving works.
    void ClearLevel() {
        Map().SetStepCount(1);
        Map().OnLevelOver();
        Map().GoNextLevel();
    }
    // A record that cannot be read gives -1, distinct from the 0 of a player who has no levels
    // yet.
    [[nodiscard]] int SavedLevels() const {
        const auto saved = storage->Read<XMapData>("map", true);
        return saved ? saved->LastLevelId() : -1;
    }
    int announced = 0;
};

TEST_F(SavedProgressTest, EachSaveKeepsTheRecordItReplacesAsTheBackup) {
    Start();
    ClearLevel();
    EXPECT_FALSE(fs::exists(PathOf("map.bak"))) << "nothing to keep on the first save";
    // Taken after one clear, these bytes are what the second save must carry over into map.bak
    // unchanged.
    const std::string first = Bytes("map");
    ClearLevel();
    EXPECT_EQ(Bytes("map.bak"), first);
    EXPECT_EQ(SavedLevels(), 2);
    EXPECT_TRUE(Map().TakeNotices().empty());
    EXPECT_EQ(announced, 0);
}

TEST_F(SavedProgressTest, AnUnreadableRecordIsMovedAsideAndTheBackupRead) {
    struct Case {
        const char* what;
        // Leaves something at the path of the current record that this game cannot load.
        std::function<void(const std::string& path)> spoil;
        bool hasBackup;
        int levels;  // where the player stands after the start
        Keys notices;
    };
    // Flips a single bit in the middle byte and keeps the length, so only the content can give the
    // damage away. In a file of 100 bytes, byte 50 changes.
    const auto damage = [](const std::string& path) {
        std::string bytes = *engine::ReadFileBytes(path, Corvane::XStorageManager::kMaxFileBytes);
        bytes[bytes.size() / 2] ^= 0x10;
        engine::WriteFileAtomic(path, bytes);
    };
    // The inner folder makes it non-empty, so neither a plain remove nor a file renamed onto it
    // can get rid of it.
    const auto folder = [](const std::string& path) {
        fs::remove(path);
        fs::create_directories(path + "/inside");
    };
    // A blocking open of a FIFO for reading waits for a writer, and nothing here ever writes, so a
    // loader that simply opened it would hang the test.
    const auto fifo = [](const std::string& path) {
        fs::remove(path);
        // ASSERT_EQ returns from this lambda only; the case itself would carry on after a failure.
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    };
    // The record is well formed but encrypted with a different key, so it fails to load without a
    // single damaged byte.
    const auto foreign = [](const std::string& path) {
        Corvane::XStorageManager elsewhere;
        elsewhere.SetEncryptKey("abcdefghijabcdefghijabcdefghijab");
        XMapData record;
        record.Add(1, 1);
        elsewhere.CreateTextFile(path, elsewhere.SerializeObject(record, "XMapData"), true);
    };
    const Case cases[] = {
        {"a damaged block, with a backup", damage, true, 4, {"NoticeProgressRestored"}},
        {"a damaged block, no backup", damage, false, 0, {"NoticeProgressReset"}},
        {"a folder named map, with a backup", folder, true, 4, {"NoticeProgressRestored"}},
        {"a folder named map, no backup", folder, false, 0, {"NoticeProgressReset"}},
        {"a FIFO, no backup", fifo, false, 0, {"NoticeProgressReset"}},
        {"another key's record, with a backup", foreign, true, 4, {"NoticeProgressRestored"}},
    };
    for (const Case& c : cases) {
        // GoogleTest sets the fixture up once per test, not once per case, so each case rebuilds
        // it by hand. TearDown comes first to close the set-up already running, and the last SetUp
        // is closed by GoogleTest. The counter is a plain member that SetUp does not touch, hence
        // the reset.
        TearDown();
        SetUp();
        announced = 0;
        // The backup holds 4 levels and the current record 5, so the level count after the start
        // tells which was read: 4 means the backup, 0 means neither.
        if (c.hasBackup) SaveProgress(4);
        if (c.hasBackup) fs::rename(PathOf("map"), PathOf("map.bak"));
        SaveProgress(5);
        c.spoil(PathOf("map"));
        // Asked before Start(), which moves the file away. Only a regular file has contents to
        // compare, and reading the FIFO here could block.
        const bool wasRegular = fs::is_regular_file(PathOf("map"));
        const std::string spoiled = wasRegular ? Bytes("map") : "";
        Start();
        EXPECT_EQ(Map().MapData().LastLevelId(), c.levels) << c.what;
        EXPECT_EQ(Map().TakeNotices(), c.notices) << c.what;
        EXPECT_EQ(announced, 1) << c.what;
        const auto kept = KeptAside();
        ASSERT_EQ(kept.size(), 1u) << c.what << ": the unreadable file is kept aside";
        if (wasRegular) {
            EXPECT_EQ(engine::ReadFileBytes(kept[0], Corvane::XStorageManager::kMaxFileBytes), spoiled)
                << c.what;
        }
        EXPECT_NE(log.Lines(engine::LogChannel::Warning).size() + log.Lines(engine::LogChannel::Error).size(),
                  0u)
            << c.what << ": the log says why";

        ClearLevel();
        // With a backup, 4 levels and one clear make 5; without one, 0 and one clear make 1.
        EXPECT_EQ(SavedLevels(), c.levels + 1) << c.what << ": the next save works";
        EXPECT_TRUE(Map().TakeNotices().empty()) << c.what << ": told once";
        EXPECT_EQ(KeptAside().size(), 1u) << c.what;
    }
}

TEST_F(SavedProgressTest, ADamagedBackupIsKeptAsideToo) {
    engine::WriteFileAtomic(PathOf("map"), "damaged record");
    engine::WriteFileAtomic(PathOf("map.bak"), "damaged backup");
    Start();
    EXPECT_EQ(Map().TakeNotices(), (Keys{"NoticeProgressReset"}));
    // Two clears are needed: the first save finds no current record to keep, and only the second
    // writes a new map.bak, which is where a damaged backup left in place would be lost.
    ClearLevel();
    ClearLevel();
    std::vector<std::string> kept;
    for (const auto& e : fs::directory_iterator(DataDir())) {
        // Searches anywhere in the name, unlike KeptAside(), so that files moved from both map and
        // map.bak are found.
        if (e.path().filename().string().find(".unreadable-") != std::string::npos) {
            kept.push_back(
                *engine::ReadFileBytes(e.path().string(), Corvane::XStorageManager::kMaxFileBytes));
        }
    }
    // Directory iteration has no set order, so the contents are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"damaged backup", "damaged record"}));
    EXPECT_EQ(SavedLevels(), 2);
}

TEST_F(SavedProgressTest, AFileThatCannotBeMovedAsideIsNeverSavedOver) {
    if (::geteuid() == 0) GTEST_SKIP() << "root moves files in a read-only folder";
    // Renaming a file needs write permission on its folder, not on the file, so the mode set next
    // is enough to pin this file where it is.
    engine::WriteFileAtomic(PathOf("map"), "damaged");
    ::chmod(DataDir().c_str(), 0555);
    Start();
    ClearLevel();
    ClearLevel();
    ::chmod(DataDir().c_str(), 0755);
    EXPECT_EQ(Bytes("map"), "damaged");
    // The first notice comes from loading and the second from saving; the two failed saves share
    // one notice.
    EXPECT_EQ(Map().TakeNotices(), (Keys{"NoticeProgressReset", "NoticeSaveFailed"}));
}

TEST_F(SavedProgressTest, AReadOnlyDataFolderIsNotTakenForASecondGame) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in a read-only folder";
    // Read-only before the game ever ran there: not even the lock file can be made.
    SaveProgress(3);
    ::chmod(DataDir().c_str(), 0555);
    Start();
    // Levels 1 to 3 are recorded, so play resumes at level 4.
    EXPECT_EQ(Map().LevelId(), 4) << "it plays from what is saved";
    ClearLevel();
    ClearLevel();
    ::chmod(DataDir().c_str(), 0755);
    EXPECT_EQ(SavedLevels(), 3);
    // NoticeSecondInstance must be absent: a lock file that cannot be created is a different case
    // from a lock that someone else holds.
    EXPECT_EQ(Map().TakeNotices(), (Keys{"NoticeSaveFailed"}));
    EXPECT_EQ(announced, 1);
}

TEST_F(SavedProgressTest, AFailedSaveIsToldOnceAndLeavesTheRecord) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the browser's files have no size limit to stand in for a full disk";
#endif
    SaveProgress(3);
    const std::string before = Bytes("map");
    Start();
    // Held in an optional so that reset() can end the condition in mid-test, before the last save
    // that has to succeed.
    std::optional<testing_support::FullDisk> full(std::in_place);
    ClearLevel();
    ClearLevel();
    full.reset();
    EXPECT_EQ(Bytes("map"), before);
    EXPECT_EQ(Map().TakeNotices(), (Keys{"NoticeSaveFailed"}));
    EXPECT_EQ(announced, 1);
    size_t logged = 0;
    for (const auto& line : log.Lines(engine::LogChannel::Error))
        logged += line.find("Progress not saved") != std::string::npos;
    EXPECT_EQ(logged, 2u) << "each failure is logged";
    // Levels 4 and 5 are still in the model's own record although their saves failed, so this save
    // writes them together with level 6.
    ClearLevel();
    EXPECT_EQ(SavedLevels(), 6) << "what was cleared meanwhile is saved once saving works again";
}

TEST_F(SavedProgressTest, ASaveThatFailsBehindTheFrameIsToldOnceOnALaterFrame) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the browser has no writer thread and no file size limit";
#endif
    SaveProgress(3);
    const std::string before = Bytes("map");
    Start();
    // Switched on after the start, so the saves that follow are queued and their failures come
    // back later than the call that caused them.
    engine::SetWritesBehind(true);
    std::optional<testing_support::FullDisk> full(std::in_place);
    ClearLevel();
    ClearLevel();
    // The queue has to drain while the disk is still full; after full.reset() the waiting writes
    // could succeed.
    engine::FinishWrites();
    full.reset();
    EXPECT_EQ(Bytes("map"), before);
    EXPECT_EQ(Map().TakeNotices(), (Keys{"NoticeSaveFailed"}));
    EXPECT_EQ(announced, 1);
    bool logged = false;
    for (const auto& line : log.Lines(engine::LogChannel::Error))
        logged |= line.find("Progress not saved") != std::string::npos;
    EXPECT_TRUE(logged);
    ClearLevel();
    // The save is still in the queue at this point, so the file is read back only once it has been
    // written.
    engine::FinishWrites();
    EXPECT_EQ(SavedLevels(), 6);
    EXPECT_EQ(Bytes("map.bak"), before) << "the backup is the record the last save replaced";
    engine::SetWritesBehind(false);
}

TEST_F(SavedProgressTest, ASecondGameOnTheDataFolderSavesNothing) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "a browser page's files are its own: there is no second process to lock out";
#endif
    SaveProgress(3);
    const std::string before = Bytes("map");
    // The first game holds the lock (a separate open file description conflicts as another
    // process would).
    const int other = ::open((DataDir() + "/lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    // Held before Start() so that the game finds it taken. LOCK_NB turns an unexpected conflict
    // into a failed assertion instead of an endless wait.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    Start();
    EXPECT_EQ(Map().LevelId(), 4) << "it plays from what is saved";
    EXPECT_EQ(Map().TakeNotices(), (Keys{"NoticeSecondInstance"}));
    ClearLevel();
    Map().SetMusicStatus(false);
    // An explicit save of the preferences, so that the check for their missing file below rests on
    // a write that was refused.
    engine::Preferences::Save();
    // Even once the first game has ended: this one's record may be older than the file.
    ::close(other);
    ClearLevel();
    EXPECT_EQ(Bytes("map"), before);
    EXPECT_FALSE(fs::exists(engine::Preferences::FilePath()));
    EXPECT_TRUE(Map().TakeNotices().empty()) << "the refused saves are not told again";
}

TEST_F(SavedProgressTest, ADataFolderThePlatformGivesToAnotherGameSavesNothing) {
    // A browser tells its tabs apart itself: its answer stands in for the lock file.
    struct Unguard {
        // The guard is set on the application class and would outlive this test; the destructor
        // clears it however the test body is left.
        ~Unguard() { engine::Application::SetDataFolderGuard({}); }
    } unguard;
    SaveProgress(3);
    const std::string before = Bytes("map");
    // Returning false reports the folder as taken, with the reason passed out through `why`.
    engine::Application::SetDataFolderGuard([](std::string* why) {
        *why = "open in another tab";
        return false;
    });
    Start();
    EXPECT_EQ(Map().LevelId(), 4) << "it plays from what is saved";
    EXPECT_EQ(Map().TakeNotices(), (Keys{"NoticeSecondInstance"}));
    ClearLevel();
    EXPECT_EQ(Bytes("map"), before);
    EXPECT_FALSE(fs::exists(DataDir() + "/lock")) << "the platform's answer replaces the lock file";
}

TEST_F(SavedProgressTest, ASaveLostAfterItWasWrittenIsToldOnceOnALaterFrame) {
#if !defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "only a browser's writes can be lost once done: its storage is copied out after them";
#endif
    Start();
    engine::WriteLost(PathOf("map"), "nothing written yet");
    // WriteLost() alone raises no notice, so without this call the check below would pass whatever
    // the path.
    engine::DeliverWriteFailures();
    EXPECT_TRUE(Map().TakeNotices().empty()) << "a path no save has written";
    ClearLevel();
    engine::WriteLost(PathOf("map"), "the storage is full");
    EXPECT_TRUE(Map().TakeNotices().empty()) << "told from the frame loop, not from the page's callback";
    engine::DeliverWriteFailures();
    EXPECT_EQ(Map().TakeNotices(), (Keys{"NoticeSaveFailed"}));
    // A save made after the first loss does not re-arm the notice: a second loss stays untold.
    ClearLevel();
    engine::WriteLost(PathOf("map"), "the storage is full");
    engine::DeliverWriteFailures();
    EXPECT_TRUE(Map().TakeNotices().empty()) << "told once";
}

}  // namespace
