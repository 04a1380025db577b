// Writes behind the frame: done on one thread in the order queued, the newest bytes of a path
// that waits winning; a failure reaches the frame loop's thread and leaves the old file;
// stopping waits for every write; a reader of a path with a write pending sees the new file.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "FullDisk.h"
#include "engine/core/Errors.h"
#include "engine/files/FileIO.h"

namespace fs = std::filesystem;

namespace {

class WriteBehindTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Each completed write in order; the writer waits at the one named `held` until released.
        engine::SetAfterWrite([this](const std::string& path) {
            written.push_back(fs::path(path).filename().string());
            if (path == held) release.get_future().wait();
        });
        engine::SetWritesBehind(true);
    }
    void TearDown() override {
        engine::SetWritesBehind(false);
        engine::SetAfterWrite(nullptr);
        EngineFixture::TearDown();
    }
    [[nodiscard]] std::string PathOf(const std::string& name) const { return DataDir() + "/" + name; }
    [[nodiscard]] std::string Bytes(const std::string& name) const {
        return engine::ReadFileBytes(PathOf(name), 1 << 20).value_or("<missing>");
    }
    // Queues a write of `name` and keeps the writer busy there until Release.
    void HoldWriterAt(const std::string& name) {
        held = PathOf(name);
        engine::QueueWrite({held, "held", {}, {}});
    }
    void Release() { release.set_value(); }

    std::vector<std::string> written;  // touched by the writer only until it is released and drained
    std::string held;
    std::promise<void> release;
};

TEST_F(WriteBehindTest, WritesAreDoneInOrderAndTheNewestBytesOfAWaitingPathWin) {
    HoldWriterAt("first");
    engine::QueueWrite({PathOf("a"), "a1", {}, {}});
    engine::QueueWrite({PathOf("b"), "b1", {}, {}});
    engine::QueueWrite({PathOf("a"), "a2", {}, {}});
    Release();
    engine::FinishWrites();
    EXPECT_EQ(written, (std::vector<std::string>{"first", "a", "b"}))
        << "a waited: written once, in its place";
    EXPECT_EQ(Bytes("a"), "a2");
    EXPECT_EQ(Bytes("b"), "b1");
}

TEST_F(WriteBehindTest, AFailureReachesTheFrameLoopThreadAndLeavesTheOldFile) {
    engine::WriteFileAtomic(PathOf("map"), "old");
    std::optional<testing_support::FullDisk> full(std::in_place);
    std::vector<std::string> failures;
    std::thread::id toldOn;
    engine::QueueWrite({PathOf("map"), "new", PathOf("map.bak"), [&](const std::string& why) {
                            failures.push_back(why);
                            toldOn = std::this_thread::get_id();
                        }});
    engine::FinishWrites();
    full.reset();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(PathOf("map")), std::string::npos) << failures[0];
    EXPECT_EQ(toldOn, std::this_thread::get_id());
    EXPECT_EQ(Bytes("map"), "old");
    engine::DeliverWriteFailures();
    EXPECT_EQ(failures.size(), 1u) << "told once";
}

TEST_F(WriteBehindTest, StoppingWaitsForEveryQueuedWriteAndTellsItsFailures) {
    fs::create_directories(PathOf("broken"));  // not a file: refused
    bool told = false;
    HoldWriterAt("first");
    for (int i = 0; i < 20; ++i)
        engine::QueueWrite({PathOf("file" + std::to_string(i)), std::to_string(i), {}, {}});
    engine::QueueWrite({PathOf("broken"), "x", {}, [&](const std::string&) { told = true; }});
    Release();
    engine::SetWritesBehind(false);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Bytes("file" + std::to_string(i)), std::to_string(i));
    EXPECT_TRUE(told);
    // From now on a write is done at once, and its failure thrown.
    EXPECT_THROW(engine::QueueWrite({PathOf("broken"), "x", {}, {}}), engine::IoError);
    engine::QueueWrite({PathOf("now"), "at once", {}, {}});
    EXPECT_EQ(Bytes("now"), "at once");
}

TEST_F(WriteBehindTest, AReaderOfAPendingWriteSeesTheNewFileAndItsBackup) {
    engine::WriteFileAtomic(PathOf("map"), "v0");
    HoldWriterAt("first");
    engine::QueueWrite({PathOf("map"), "v1", PathOf("map.bak"), {}});
    engine::QueueWrite({PathOf("fresh"), "made", {}, {}});
    Release();
    // Each of these waits for the write it depends on, however far the writer has come.
    EXPECT_EQ(Bytes("map.bak"), "v0");
    EXPECT_EQ(Bytes("map"), "v1");
    EXPECT_TRUE(engine::FileExists(PathOf("fresh")));
    engine::WriteFileAtomic(PathOf("fresh"), "replaced");
    engine::FinishWrites();
    EXPECT_EQ(Bytes("fresh"), "replaced") << "a direct write comes after the queued one";
}

}  // namespace
