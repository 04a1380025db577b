#include "game/model/XModelPlay.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ModelFixture.h"
#include "engine/files/FileIO.h"
#include "framework/XStorageManager.h"
#include "game/model/XCalendar.h"
#include "game/model/XDailyPuzzle.h"

namespace {

class XModelPlayTest : public testing_support::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        XCalendar::SetClock([this] { return date; });
    }
    void TearDown() override {
        XCalendar::SetClock({});
        ModelFixture::TearDown();
    }
    void Start() {
        StartModels();
        controller.RegisterModel<XModelPlay>();
    }
    XModelPlay& Play() { return *controller.GetModel<XModelPlay>(); }
    // The game closed and opened again on the same data folder.
    void Relaunch() {
        engine::FinishWrites();
        controller = Corvane::XController();
        controller.Init();
        storage = std::make_unique<Corvane::XStorageManager>();
        XModelServices::SetController(&controller);
        XModelServices::SetStorageManager(storage.get());
        Start();
    }
    std::optional<std::string> FileBytes(const std::string& name) {
        return engine::ReadFileBytes(engine::JoinPath(DataDir(), name),
                                     Corvane::XStorageManager::kMaxFileBytes);
    }

    XDate date{2027, 1, 30};
};

TEST_F(XModelPlayTest, TheDailyBoardStandsInForTheLevelWhileItsModeIsOn) {
    Start();
    Map().SetLevelId(3);
    Play().PlayDaily();
    Data().InitData();
    const XDailyPuzzle::Board board = XDailyPuzzle::BoardFor(date);
    EXPECT_EQ(*Data().Info(), board.level);
    EXPECT_EQ(Play().Par(), board.par);
    EXPECT_EQ(Play().Screen(), "DailyPanel");
    Play().PlayLevels();
    Data().InitData();
    EXPECT_EQ(*Data().Info(), *Map().GetLevel(3));
    Play().PlayFree(4);
    Data().InitData();
    EXPECT_EQ(Data().Col(), 4);
    EXPECT_EQ(Play().Screen(), "FreePlayPanel");
}

// The records of the other modes survive a relaunch in files of their own, and the progress
// record is not touched by them: its bytes stay as they were.
TEST_F(XModelPlayTest, StatisticsAndStreaksSurviveARelaunchBesideAnUntouchedRecord) {
    SaveProgress(5);
    Start();
    const std::optional<std::string> record = FileBytes("map");
    ASSERT_TRUE(record);

    // Three days in a row across the month's end, a hint, two free boards.
    for (const XDate day : {XDate{2027, 1, 30}, XDate{2027, 1, 31}, XDate{2027, 2, 1}}) {
        date = day;
        Play().PlayDaily();
        const XModelPlay::Result r = Play().OnCleared(Play().Par() + 1);
        EXPECT_EQ(r.stars, 2);
    }
    Play().PlayFree(6);
    Play().OnCleared(Play().Par());
    Play().PlayFree(6);
    Map().Help(3, 3, {5});

    Relaunch();
    EXPECT_EQ(FileBytes("map"), record);
    const XModelPlay::Records r = Play().GatherRecords(Map());
    EXPECT_EQ(r.levelsCleared, 5);
    EXPECT_EQ(r.stars, 15);
    EXPECT_EQ(r.perfectClears, 5);
    EXPECT_EQ(r.hintsUsed, 1);
    EXPECT_EQ(r.streak, 3);
    EXPECT_EQ(r.bestStreak, 3);
    EXPECT_EQ(r.dailySolved, 3);
    EXPECT_EQ(r.freeCleared, 1);
    EXPECT_EQ(Play().Stats().FreeBoards(), 2);
    ASSERT_NE(Play().Daily().Find({2027, 1, 31}), nullptr);
    EXPECT_EQ(Play().Daily().Find({2027, 1, 31})->Steps(), XDailyPuzzle::BoardFor({2027, 1, 31}).par + 1);

    // A day missed breaks the streak; the best one stays.
    date = {2027, 2, 3};
    EXPECT_EQ(Play().Streak(), 0);
    EXPECT_EQ(Play().BestStreak(), 3);
}

// The next free board after a relaunch is a new one: the count it is made from is kept.
TEST_F(XModelPlayTest, FreePlayGoesOnWithNewBoardsAfterARelaunch) {
    Start();
    Play().PlayFree(5);
    const XLevelInfo first = *Play().Board();
    Relaunch();
    Play().PlayFree(5);
    EXPECT_NE(*Play().Board(), first);
    EXPECT_EQ(*Play().Board(), XDailyPuzzle::FreeBoard(5, 1).level);
}

TEST_F(XModelPlayTest, DamagedFilesOfTheModesStartAfreshAndLoseNothingElse) {
    SaveProgress(2);
    engine::WriteFileAtomic(engine::JoinPath(DataDir(), "daily"), "not a record");
    engine::WriteFileAtomic(engine::JoinPath(DataDir(), "stats"), std::string("\0\1\2", 3));
    Start();
    EXPECT_TRUE(Play().Daily().Items().empty());
    EXPECT_EQ(Play().Stats().HintsUsed(), 0);
    EXPECT_EQ(Map().MapData().LastLevelId(), 2);
    Play().PlayDaily();
    Play().OnCleared(Play().Par());
    Relaunch();
    EXPECT_EQ(Play().Daily().Items().size(), 1u);
}

}  // namespace
