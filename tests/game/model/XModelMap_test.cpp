/*
 * Checks the model that holds the player's progress: the current level, stars, hints, switches and
 * the level catalogue. The usual order is to write a saved record or a catalogue first and then
 * call StartModels, because the starting level, the hint refill and the reports to the services
 * are settled at that point. The fixture records service calls as text, and its `today` stands for
 * the day of the month. Later tests feed catalogue text straight to LoadMapText and open levels by
 * id.
 */
#include "game/model/XModelMap.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ModelFixture.h"
#include "engine/core/Errors.h"
#include "engine/files/FileIO.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Preferences.h"
#include "framework/XEventParams.h"

namespace {

using Calls = std::vector<std::string>;

// Adds a small catalogue of known size to the shared fixture, so the end of the game can be
// reached without the 120 shipped levels.
class XModelMapTest : public testing_support::ModelFixture {
protected:
    // A catalogue of the tutorial and `regular` levels, each the 3 x 3 board with only the
    // centre lit (best 5).
    void UseCatalogue(int regular) {
        const std::string assets = DataDir() + "/assets";
        std::filesystem::create_directories(assets);
        // The tutorial must be the first line, since ids count from 0 and the regular levels start
        // at 1.
        std::string text = "0;3,3;2,4,5,6,8\n";
        for (int i = 1; i <= regular; ++i) text += std::to_string(i) + ";3,3;5\n";
        engine::WriteFileAtomic(assets + "/map", text);
        // Needed before StartModels, which reads the catalogue from this path.
        engine::Application::SetAssetsPath(assets);
    }
};

TEST_F(XModelMapTest, FreshInstallStartsOnLevelOneWithFourHints) {
    StartModels();
    EXPECT_EQ(Map().MapData().LastLevelId(), 0);
    EXPECT_EQ(Map().HelpCount(), 4);
    // 18 is the fixture's day: a fresh record is stamped with today, so the first hints are not
    // refilled again on the same day.
    EXPECT_EQ(Map().MapData().HelpDate(), 18);
    EXPECT_EQ(Map().LevelId(), 1);
    EXPECT_EQ(Map().StepCount(), 0);
    // With no level cleared there is no score to report.
    EXPECT_TRUE(services->calls.empty());
    EXPECT_EQ(Map().TotalLevelCount(), 120);
}

TEST_F(XModelMapTest, SavedProgressPutsThePlayerOnTheNextLevelAndReportsIt) {
    SaveProgress(7);
    StartModels();
    EXPECT_EQ(Map().LevelId(), 8);
    // The report names the last level cleared, 7, not level 8 that the player is put on.
    EXPECT_EQ(services->calls, (Calls{"Score Level 7", "Event Level Level=7"}));
}

TEST_F(XModelMapTest, AllClearReplaysTheLastLevel) {
    UseCatalogue(30);
    SaveProgress(30);
    StartModels();
    EXPECT_TRUE(Map().IsAllClear());
    // The next level would be 31, which does not exist, so the player stays on 30, and GoNextLevel
    // has to hold the same limit.
    EXPECT_EQ(Map().LevelId(), 30);
    Map().GoNextLevel();
    EXPECT_EQ(Map().LevelId(), 30);
}

// A record made before an update shortened the catalogue must not send the player past it.
TEST_F(XModelMapTest, RecordLongerThanTheCatalogueCountsAsAllClear) {
    UseCatalogue(30);
    SaveProgress(45);
    StartModels();
    EXPECT_TRUE(Map().IsAllClear());
    EXPECT_EQ(Map().LevelId(), 30);
    // The reported score is held to the catalogue too: 30, not the 45 in the record.
    EXPECT_EQ(services->calls, (Calls{"Score Level 30", "Event Level Level=30"}));
    // InitData fails for an id outside the catalogue, so reaching the next line shows that 30 was
    // a real level.
    Data().InitData();  // the level loads
    Map().OpenNormal();
    EXPECT_EQ(Map().LevelId(), 30);
}

TEST_F(XModelMapTest, StarThresholds) {
    // Each pair is the best step count and the most steps that still earn two stars. The pairs fit
    // an allowance of half the best, rounded down and held between 3 and 6: 4 + 3 = 7, 9 + 4 = 13,
    // 20 + 6 = 26.
    const std::pair<int, int> limits[] = {{1, 4},   {2, 5},   {3, 6},   {4, 7},   {5, 8},   {6, 9},
                                          {7, 10},  {8, 12},  {9, 13},  {10, 15}, {11, 16}, {12, 18},
                                          {13, 19}, {14, 20}, {15, 21}, {20, 26}};
    for (const auto& [best, limit] : limits) {
        EXPECT_EQ(XModelMap::TwoStarLimit(best), limit) << best;
        // Fewer steps than the best count as three stars as well, not as an error.
        EXPECT_EQ(XModelMap::StarsFor(best - 1, best), 3);
        EXPECT_EQ(XModelMap::StarsFor(best, best), 3);
        EXPECT_EQ(XModelMap::StarsFor(best + 1, best), 2);
        EXPECT_EQ(XModelMap::StarsFor(limit, best), 2);
        EXPECT_EQ(XModelMap::StarsFor(limit + 1, best), 1);
    }
    // For a best of 8 the limit is 8 + 4 = 12, and the limit itself still earns two stars.
    EXPECT_EQ(XModelMap::StarsFor(12, 8), 2);
    EXPECT_EQ(XModelMap::StarsFor(13, 8), 1);
}

TEST_F(XModelMapTest, LevelOverScoresSavesAndKeepsTheBestStars) {
    UseCatalogue(5);
    StartModels();
    ASSERT_EQ(Map().LevelId(), 1);
    ASSERT_EQ(Map().GetBestStepCount(1), 5);
    // Three runs of one level follow, with one star, then three, then two, so the record has both
    // to rise and to resist falling.
    Map().SetStepCount(9);  // above the limit of 8
    Map().OnLevelOver();
    EXPECT_EQ(Map().Star(), 1);
    Map().SetStepCount(5);
    Map().OnLevelOver();
    EXPECT_EQ(Map().Star(), 3);
    Map().SetStepCount(7);
    Map().OnLevelOver();
    // Star() tells the run just finished, while the record below keeps the three stars of the
    // earlier one.
    EXPECT_EQ(Map().Star(), 2);
    EXPECT_EQ(Map().MapData().Items(), (std::vector<XMapItem>{{1, 3}}));
    // Read back from the file without a separate save call: OnLevelOver has to have written the
    // record itself.
    const auto saved = storage->Read<XMapData>("map", true);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, Map().MapData());
}

TEST_F(XModelMapTest, HintsRefillWhenTheDayOfTheMonthChanges) {
    // No level cleared, one hint left, stamped with the 17th.
    SaveProgress(0, 1, 17);
    StartModels();
    EXPECT_EQ(Map().HelpCount(), 4);  // 17th then, 18th now

    Map().MapData().SetHelpCount(1);
    Map().MapData().SetHelpDate(18);
    // Coming back to the app runs the same check as starting it, so a game left open overnight
    // also gets its hints.
    controller.SendEvent("AppFocus");
    EXPECT_EQ(Map().HelpCount(), 1);  // same day of the month: nothing

    Map().MapData().SetHelpCount(9);
    today = 19;
    controller.SendEvent("AppFocus");
    EXPECT_EQ(Map().HelpCount(), 4);  // set, not added
    EXPECT_EQ(Map().MapData().HelpDate(), 19);
}

TEST_F(XModelMapTest, HelpConsumesAHintAndGivesTheLowestCellOfTheAnswer) {
    StartModels();
    // The answer for a lit centre is 2, 4, 5, 6, 8, and the hint is the first of them.
    EXPECT_EQ(Map().Help(3, 3, {5}), 2);
    EXPECT_EQ(Map().HelpCount(), 3);
    EXPECT_TRUE(Map().CanHelp());
    try {
        // A dark board has an empty answer. The hint is taken off before the answer is looked at,
        // so callers should not ask for one on a cleared board.
        Map().Help(3, 3, {});
        FAIL() << "no error";
    } catch (const engine::AssertionError& e) { EXPECT_STREQ(e.what(), "Help results == 0"); }
    EXPECT_EQ(Map().HelpCount(), 2);  // consumed all the same
}

TEST_F(XModelMapTest, NoHintBelowZero) {
    StartModels();
    Map().MapData().SetHelpCount(0);
    EXPECT_FALSE(Map().CanHelp());
    try {
        // The count is lowered first and checked afterwards, so the failed call leaves -1 behind.
        // CanHelp has to be asked before.
        Map().MapData().SubHelpCount();
        FAIL() << "no error";
    } catch (const engine::AssertionError& e) { EXPECT_STREQ(e.what(), "HelpCount < 0"); }
    EXPECT_EQ(Map().HelpCount(), -1);
}

TEST_F(XModelMapTest, EveryFifthRestartShowsAFullScreenAd) {
    StartModels();
    for (int i = 0; i < 4; ++i) Map().AddRefresh();
    EXPECT_TRUE(services->calls.empty());
    Map().AddRefresh();
    EXPECT_EQ(services->calls, (Calls{"Show FullScreen Center"}));
    // Restarts 6 to 10 bring one more ad, at the tenth. The counter runs on after an ad instead of
    // going back to 0.
    for (int i = 0; i < 5; ++i) Map().AddRefresh();
    EXPECT_EQ(services->calls.size(), 2u);
    EXPECT_EQ(Map().RefreshCount(), 10);
}

TEST_F(XModelMapTest, SwitchesReadTrueOnlyForOne) {
    StartModels();
    // Nothing is stored yet, so these are the defaults: sound on, tutorial not yet seen.
    EXPECT_TRUE(Map().MusicStatus());
    EXPECT_TRUE(Map().EffectStatus());
    EXPECT_FALSE(Map().IsIntro());
    // Just the stored value 1 means on. Reading any non-zero number as true would fail for 2 and
    // -1.
    for (const auto& [stored, on] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        engine::Preferences::SetInt("MusicStatus", stored);
        engine::Preferences::SetInt("IsIntro", stored);
        EXPECT_EQ(Map().MusicStatus(), on) << stored;
        EXPECT_EQ(Map().IsIntro(), on) << stored;
    }
}

TEST_F(XModelMapTest, OnlyTheTutorialSwitchIsFlushedAtOnce) {
    StartModels();
    Map().SetMusicStatus(false);
    Map().SetEffectStatus(false);
    // The flush writes the whole store, so the two switches set just before it are saved along
    // with this one.
    Map().SetIsIntro(true);
    EXPECT_EQ(engine::Preferences::GetInt("MusicStatus"), 0);
    // The tutorial switch flushed the store; the music change after it is not flushed, so
    // a restart loses it.
    Map().SetMusicStatus(true);
    // Drops what was not flushed and reads the store again, as a restart would.
    engine::Preferences::Reload();
    EXPECT_TRUE(Map().IsIntro());
    EXPECT_FALSE(Map().MusicStatus());
    EXPECT_FALSE(Map().EffectStatus());
}

// Keeps the first argument of each event heard. A "?" marks an event that came without parameters,
// so it cannot pass for a sound name.
struct EffectListener {
    std::vector<std::string> heard;
    void OnEffect(Corvane::XEventParams* p) { heard.push_back(p ? p->GetArgv<std::string>(0) : "?"); }
};

TEST_F(XModelMapTest, ClickSoundOnlyWhileEffectsAreOn) {
    StartModels();
    EffectListener listener;
    controller.RegisterEvent("PlayEffect",
                             Corvane::XEventHandler::Bind(&listener, &EffectListener::OnEffect));
    Map().SetEffectStatus(false);
    Map().OnPlaySoundEffect();
    // With effects off no event is sent at all, so listeners need not check the switch themselves.
    EXPECT_TRUE(listener.heard.empty());
    Map().SetEffectStatus(true);
    Map().OnPlaySoundEffect();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Click"}));
}

TEST_F(XModelMapTest, TutorialAndBackToTheNextLevel) {
    SaveProgress(3);
    StartModels();
    // Sets level 0 and also loads its board: the lit cells below are there without a call to
    // InitData.
    Map().OpenIntro();
    EXPECT_EQ(Map().LevelId(), 0);
    EXPECT_EQ(Data().Maps(), (std::vector<int>{2, 4, 5, 6, 8}));
    // The tutorial's pattern is exactly what one click on the centre switches, so a single click
    // ends it.
    Data().ClickMap(1, 1);
    EXPECT_TRUE(Data().IsGameOver());
    Map().OpenNormal();
    // The way back goes by the record, 3 cleared and so level 4, not by the level the player was
    // on.
    EXPECT_EQ(Map().LevelId(), 4);
}

TEST_F(XModelMapTest, UnreadableProgressStartsAfresh) {
    // Stands in the place of the record but cannot be decoded. The failure is logged and the game
    // starts with a new record instead of stopping.
    engine::WriteFileAtomic(storage->GetFileFullPath("map"), "not base64 at all!");
    StartModels();
    EXPECT_EQ(Map().LevelId(), 1);
    EXPECT_EQ(Map().HelpCount(), 4);
    EXPECT_TRUE(log.Contains("Read fileName : map error. Because"));
}

TEST_F(XModelMapTest, CatalogueLinesAndIds) {
    StartModels();
    const std::string lf = "0;3,3;2,4,5,6,8\na;2,2;1\nb;3,2;2,3,6\n";
    // The same three levels with line feeds, with carriage return pairs and no final line end,
    // with bare carriage returns, and with blank lines mixed in.
    const std::string variants[] = {
        lf,
        "0;3,3;2,4,5,6,8\r\na;2,2;1\r\nb;3,2;2,3,6",
        "0;3,3;2,4,5,6,8\ra;2,2;1\r\r\rb;3,2;2,3,6\r",
        "\n\n0;3,3;2,4,5,6,8\n\na;2,2;1\n\r\nb;3,2;2,3,6\n\n",
    };
    std::vector<XLevelInfo> expected;
    Map().LoadMapText(lf);
    // Copied by value, since the next LoadMapText replaces the catalogue these pointers come from.
    for (int i = 0; i <= 2; ++i) expected.push_back(*Map().GetLevel(i));
    for (const auto& text : variants) {
        Map().LoadMapText(text);
        ASSERT_EQ(Map().TotalLevelCount(), 2);
        for (int i = 0; i <= 2; ++i) EXPECT_EQ(*Map().GetLevel(i), expected[static_cast<size_t>(i)]);
    }
    // One step outside each end of the valid ids, 0 to 2.
    for (int bad : {-1, 3}) {
        try {
            (void)Map().GetLevel(bad);
            FAIL() << bad;
        } catch (const engine::AssertionError& e) {
            EXPECT_EQ(std::string(e.what()), "levelId (" + std::to_string(bad) + ") is out of range");
        }
    }
}

TEST_F(XModelMapTest, FirstBadLineStopsTheLoadingAndKeepsTheLevelsBefore) {
    StartModels();
    try {
        // A line of blanks is not an empty line: it is parsed as a level and refused, whereas
        // empty lines are skipped.
        Map().LoadMapText("0;3,3;2,4,5,6,8\na;2,2;1\n   \nb;3,2;2,3,6\n");
        FAIL() << "no error";
    } catch (const engine::AssertionError& e) { EXPECT_STREQ(e.what(), "info is error :    "); }
    // The tutorial and level a were kept, and the total leaves the tutorial out.
    EXPECT_EQ(Map().TotalLevelCount(), 1);
}

// A level no clicks clear would be a dead end that also takes a hint: it is refused as the
// catalogue is read, naming its line of the text (blank lines counted), whatever the line ends.
TEST_F(XModelMapTest, ALevelNoClicksClearIsRefusedNamingItsLine) {
    StartModels();
    const struct {
        std::string text;
        int line;
        std::string level;
    } cases[] = {
        {"0;3,3;2,4,5,6,8\na;2,2;1\n\nb;5,5;1\nc;3,3;5\n", 4, "b;5,5;1"},
        {"0;3,3;2,4,5,6,8\r\n\r\na;1,2;1\r\n", 3, "a;1,2;1"},
        {"0;3,3;2,4,5,6,8\ra;4,4;1,2\r", 2, "a;4,4;1,2"},
    };
    for (const auto& c : cases) {
        try {
            Map().LoadMapText(c.text);
            ADD_FAILURE() << c.level << ": read";
        } catch (const engine::ParseError& e) {
            EXPECT_EQ(std::string(e.what()), "Line " + std::to_string(c.line) +
                                                 " of the level catalogue (\"" + c.level +
                                                 "\"): no clicks clear this board");
        }
    }
    // The same sizes with boards that can be cleared are read.
    Map().LoadMapText("0;3,3;2,4,5,6,8\nb;5,5;1,2,6\na;1,2;1,2\nc;4,4;1,2,5\n");
    EXPECT_EQ(Map().TotalLevelCount(), 3);
}

TEST_F(XModelMapTest, MissingCatalogueFailsTheRegistration) {
    engine::Application::SetAssetsPath(DataDir() + "/nowhere");
    // The solver is registered first, so that the catalogue is what makes the next registration
    // fail.
    controller.RegisterModel<XModelGuass>();
    EXPECT_THROW(controller.RegisterModel<XModelMap>(), engine::NullReferenceError);
    // The failed registration leaves no half-built model for others to find.
    EXPECT_THROW((void)controller.GetModel<XModelMap>(), engine::MissingKeyError);
}

TEST_F(XModelMapTest, ShippedCatalogueGrowsToLargeBoards) {
    StartModels();
    ASSERT_EQ(Map().TotalLevelCount(), 120);
    const auto tutorial = Map().GetLevel(0);
    EXPECT_EQ(tutorial->Col(), 3);
    EXPECT_EQ(tutorial->Row(), 3);
    EXPECT_EQ(Solver().Work(3, 3, tutorial->MapStatus()), (std::vector<int>{5}));
    bool nonSquare = false;
    int previousBest = 0;
    for (int id = 1; id <= 120; ++id) {
        const auto level = Map().GetLevel(id);
        EXPECT_GE(level->Col(), 2);
        EXPECT_GE(level->Row(), 2);
        nonSquare = nonSquare || level->Col() != level->Row();
        const int best = Map().GetBestStepCount(id);
        EXPECT_GT(best, 0);
        // A theme has ten levels, and its first one (1, 11, 21 and so on) may be easier than the
        // level before it, so the comparison skips it.
        if (id % 10 != 1) {
            EXPECT_GE(best, previousBest) << "level " << id;  // harder within a theme
        }
        // Updated after the first level of a theme too, as that level is the measure for the
        // second.
        previousBest = best;
    }
    EXPECT_TRUE(nonSquare);
    EXPECT_GE(Map().GetLevel(120)->Col(), 8);
    EXPECT_GE(Map().GetLevel(120)->Row(), 8);
}

}  // namespace

namespace {

// Choosing a level: the cleared ones and the next are open, their stars add up, opening one
// starts it afresh, and the flow from it goes on as from any level.
TEST_F(XModelMapTest, ClearedLevelsAndTheNextOneAreOpenToPlay) {
    SaveProgress(3);
    StartModels();
    Map().MapData().Add(2, 1);  // a worse replay keeps the three stars
    // Sets the entry directly, past the best-stars rule of Add, to get a cleared level with fewer
    // than three stars.
    Map().MapData().GetItemByLevelId(3)->SetStar(2);
    struct Case {
        int levelId;
        bool open;
        int stars;
    };
    // Open are levels 1 to 3, cleared, and 4, the next. The tutorial and ids outside the catalogue
    // give false and 0 stars rather than an error, so a caller may ask about any number.
    for (const Case& c :
         {Case{0, false, 0}, Case{1, true, 3}, Case{2, true, 3}, Case{3, true, 2}, Case{4, true, 0},
          Case{5, false, 0}, Case{120, false, 0}, Case{121, false, 0}, Case{-1, false, 0}}) {
        SCOPED_TRACE(c.levelId);
        EXPECT_EQ(Map().IsLevelOpen(c.levelId), c.open);
        EXPECT_EQ(Map().StarOf(c.levelId), c.stars);
    }
    // 3 + 3 + 2 from the cleared levels; the open level 4 adds nothing.
    EXPECT_EQ(Map().TotalStars(), 8);

    // A count left over from another level, so that the 0 below shows OpenLevel reset it.
    Map().SetStepCount(6);
    Map().OpenLevel(2);
    EXPECT_EQ(Map().LevelId(), 2);
    EXPECT_EQ(Map().StepCount(), 0);
    Map().GoNextLevel();
    // Level 3 is already cleared: the next level is the one after the current, not the first
    // uncleared one.
    EXPECT_EQ(Map().LevelId(), 3);

    for (int locked : {0, 5, 121}) {
        SCOPED_TRACE(locked);
        EXPECT_THROW(Map().OpenLevel(locked), engine::AssertionError);
        // The refusal comes before any change, so the player stays on the level already open.
        EXPECT_EQ(Map().LevelId(), 3);
    }
}

TEST_F(XModelMapTest, OnlyTheLastLevelClearedWithAllTheOthersEndsTheGame) {
    UseCatalogue(30);
    SaveProgress(29);
    StartModels();
    EXPECT_EQ(Map().LevelId(), 30);
    // Being on the last level is not enough without its entry in the record.
    EXPECT_FALSE(Map().IsFinalClear());  // not cleared yet
    Map().MapData().Add(30, 2);
    EXPECT_TRUE(Map().IsFinalClear());
    EXPECT_EQ(Map().TotalStars(), 29 * 3 + 2);
    Map().OpenLevel(12);  // a replay of another level after the end
    // The record is still complete, but the current level is 12: the end is reported just for the
    // last level, so a replay does not bring it up again.
    EXPECT_FALSE(Map().IsFinalClear());
}

}  // namespace
