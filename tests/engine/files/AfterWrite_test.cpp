// The platform hears of each durable write once it is complete, and of no failed one: the
// browser copies its files out to persistent storage from there.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Errors.h"
#include "engine/files/FileIO.h"
#include "engine/runtime/Preferences.h"

namespace {

class AfterWriteTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SetAfterWrite([this](const std::string& path) {
            seen.emplace_back(path, engine::ReadFileBytes(path, 1 << 20).value_or("<unreadable>"));
        });
    }
    void TearDown() override {
        engine::SetAfterWrite(nullptr);
        EngineFixture::TearDown();
    }
    std::vector<std::pair<std::string, std::string>> seen;  // path, contents at that moment
};

TEST_F(AfterWriteTest, ComesWhenTheNewFileIsInPlace) {
    const std::string path = DataDir() + "/map";
    engine::WriteFileAtomic(path, "old");
    engine::WriteFileAtomic(path, "new");
    const std::vector<std::pair<std::string, std::string>> expected = {{path, "old"}, {path, "new"}};
    EXPECT_EQ(seen, expected);
}

TEST_F(AfterWriteTest, NeverComesForAFailedWrite) {
    EXPECT_THROW(engine::WriteFileAtomic(DataDir() + "/no-such-folder/map", "x"), engine::IoError);
    EXPECT_TRUE(seen.empty());
}

TEST_F(AfterWriteTest, ComesForEverySaveOfThePreferences) {
    engine::Preferences::SetInt("MusicStatus", 0);
    engine::Preferences::Save();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, engine::Preferences::FilePath());
    EXPECT_NE(seen[0].second.find("MusicStatus"), std::string::npos);
}

}  // namespace
