// The daily puzzle, free play and the statistics end to end, through taps: where each opens,
// what a cleared board brings, the share line, and what a relaunch keeps.
#include "GameRunFixture.h"

#include "engine/runtime/Clipboard.h"
#include "game/model/XCalendar.h"
#include "game/model/XDailyPuzzle.h"
#include "game/model/XModelPlay.h"

namespace e2e {
namespace {

class PlayModes : public GameRunFixture {
protected:
    void SetUp() override {
        GameRunFixture::SetUp();
        StoreTutorialDone();
    }
    void Launch() {
        GameRunFixture::Launch();
        XCalendar::SetClock([this] { return today; });
    }
    void OpenStart() {
        WaitForBoard();
        Tap("Canvas/GamePanel/Back");
        Require(RunUntil([] { return Ready("StartPanel"); }, 3), "no start screen");
    }
    void OpenDaily() {
        OpenStart();
        Tap("Canvas/StartPanel/DailyButton");
        Require(RunUntil([] { return Ready("DailyPanel", {"StartPanel"}); }, 3), "no daily screen");
    }
    static std::string TextAt(const std::string& path) {
        engine::SceneObject* o = Find(path);
        Require(o != nullptr, "no " + path);
        return o->GetComponent<engine::Text>()->text;
    }
    static XModelPlay* Play() { return XGame::GetModel<XModelPlay>(); }
    // Taps the answer of the board being played, then waits for `screen`.
    void SolveTo(const std::string& screen) {
        SolveBoard();
        Require(RunUntil([&] { return Ready(screen, {"GamePanel"}); }, 5), "never back on " + screen);
    }

    XDate today{2027, 1, 31};
};

TEST_F(PlayModes, TheDailyPuzzleIsPlayedFromTheStartScreenAndItsStreakSurvivesARelaunch) {
    WriteProgress(3);
    const std::string record = ReadProgressText();
    Launch();
    OpenDaily();
    EXPECT_EQ(TextAt("Canvas/DailyPanel/Date"), "Sunday  2027-01-31");
    const XDailyPuzzle::Board board = XDailyPuzzle::BoardFor(today);
    EXPECT_EQ(TextAt("Canvas/DailyPanel/Board"), "8 x 8 board · par " + std::to_string(board.par));
    EXPECT_EQ(TextAt("Canvas/DailyPanel/Card/Result"), "Not solved yet today.");
    EXPECT_EQ(Find("Canvas/DailyPanel/ShareButton"), nullptr);

    Tap("Canvas/DailyPanel/PlayButton");
    WaitForBoard();
    EXPECT_EQ(*XGame::GetModel<XModelData>()->Info(), board.level);
    EXPECT_EQ(TextAt("Canvas/GamePanel/Level"), "01-31");
    // The steps beside the board count against the day's par, not the level's beneath.
    EXPECT_EQ(TextAt("Canvas/GamePanel/Info/Steps"), "Steps 0 \u00b7 \u2605\u2605\u2605 " +
                                                         std::to_string(board.par) + " \u00b7 \u2605\u2605 " +
                                                         std::to_string(XModelMap::TwoStarLimit(board.par)));
    SolveTo("DailyPanel");
    EXPECT_EQ(TextAt("Canvas/DailyPanel/Card/Result"),
              "Solved in " + std::to_string(board.par) + " steps · par " + std::to_string(board.par));
    EXPECT_EQ(TextAt("Canvas/DailyPanel/Card/Streak"), "Streak 1 · best 1");
    // The level played before stays where it was, and so does the record, byte for byte.
    EXPECT_EQ(Map()->LevelId(), 4);
    EXPECT_EQ(ReadProgressText(), record);

    Tap("Canvas/DailyPanel/ShareButton");
    const std::string line = "Unlit daily 2027-01-31: " + std::to_string(board.par) + " steps, par " +
                             std::to_string(board.par) + " \u2605\u2605\u2605";
    EXPECT_EQ(engine::Clipboard::Text(), line);
    EXPECT_EQ(TextAt("Canvas/DailyPanel/Card/ShareLine"), line);
    EXPECT_EQ(TextAt("Canvas/DailyPanel/Word"), "Copied to the clipboard");

    // The next day, after a relaunch: the streak is still alive until that day is solved.
    Quit();
    today = today.AddDays(1);
    Launch();
    OpenDaily();
    EXPECT_EQ(TextAt("Canvas/DailyPanel/Card/Streak"), "Streak 1 · best 1");
    Tap("Canvas/DailyPanel/PlayButton");
    SolveTo("DailyPanel");
    EXPECT_EQ(TextAt("Canvas/DailyPanel/Card/Streak"), "Streak 2 · best 2");
    // Back at the start, the board screen plays the levels again.
    Tap("Canvas/DailyPanel/BackButton");
    Require(RunUntil([] { return Ready("StartPanel"); }, 3), "no start screen");
    Tap("Canvas/StartPanel/StartButton");
    WaitForBoard();
    EXPECT_EQ(*XGame::GetModel<XModelData>()->Info(), *Map()->GetLevel(4));
}

TEST_F(PlayModes, FreePlayOpensAfterTheEndingAndGoesOnBoardAfterBoard) {
    WriteProgress(119);
    Launch();
    OpenStart();
    // Still closed: a word says what opens it.
    Tap("Canvas/StartPanel/FreePlayButton");
    Run(0.2);
    EXPECT_FALSE(IsOpen("FreePlayPanel"));
    EXPECT_EQ(TextAt("Canvas/StartPanel/Word"), "Clear every level to open free play.");

    Tap("Canvas/StartPanel/StartButton");
    ClearLastLevel();
    Tap("Canvas/EndingPanel/Card/Buttons/FreePlayButton");
    Require(RunUntil([] { return Ready("FreePlayPanel", {"EndingPanel", "GamePanel"}); }, 3), "no free play");
    Tap("Canvas/FreePlayPanel/Size7");
    Tap("Canvas/FreePlayPanel/PlayButton");
    WaitForBoard();
    EXPECT_EQ(Board()->Buttons().size(), 49u);
    const int par = Play()->Par();
    SolveTo("FreePlayPanel");
    // A 7 x 7 board has one answer: the solver's, tapped here, is the par.
    EXPECT_EQ(TextAt("Canvas/FreePlayPanel/Card/Result"),
              "Cleared in " + std::to_string(par) + " steps · par " + std::to_string(par));
    EXPECT_EQ(TextAt("Canvas/FreePlayPanel/PlayButton/Caption"), "Next Board");
    const XLevelInfo first = *Play()->Board();
    Tap("Canvas/FreePlayPanel/PlayButton");
    WaitForBoard();
    EXPECT_EQ(Board()->Buttons().size(), 49u);
    EXPECT_NE(*Play()->Board(), first);
}

// "Ranking" with no game centre: the stand-in still hears the call, and the player's own
// records open; they are the same after a relaunch.
TEST_F(PlayModes, RankingOpensThePlayersOwnRecordsWhichSurviveARelaunch) {
    WriteProgress(119, 2);
    Launch();
    WaitForBoard();
    Tap("Canvas/GamePanel/Tip");
    Run(0.7);
    ClearLastLevel();
    Tap("Canvas/EndingPanel/Card/Buttons/GameCenterButton");
    Require(RunUntil([] { return Ready("StatsPanel", {}); }, 3), "no statistics");
    EXPECT_TRUE(IsOpen("EndingPanel"));
    auto value = [](const char* row) {
        return TextAt(std::string("Canvas/StatsPanel/Card/") + row + "/Value");
    };
    const std::string stars = std::to_string(119 * 2 + Map()->Star()) + " / 360";
    EXPECT_EQ(value("StatLevels"), "120 / 120");
    EXPECT_EQ(value("StatStars"), stars);
    EXPECT_EQ(value("StatStreak"), "0");
    EXPECT_EQ(value("StatHints"), "1");
    Tap("Canvas/StatsPanel/Card/CloseButton");
    Require(RunUntil([] { return Ready("EndingPanel", {"StatsPanel"}); }, 3), "not back on the ending");

    Quit();
    Launch();
    WaitForBoard();
    XGame::UIManager()->Push("StatsPanel");
    Require(RunUntil([] { return Ready("StatsPanel", {}); }, 3), "no statistics");
    EXPECT_EQ(value("StatLevels"), "120 / 120");
    EXPECT_EQ(value("StatStars"), stars);
    EXPECT_EQ(value("StatHints"), "1");
}

TEST_F(PlayModes, RankingOnTheGameOverScreenOpensTheRecordsAboveIt) {
    WriteProgress(3);
    Launch();
    ClearLevel();
    Tap("Canvas/GameOverPanel/Card/Buttons/GameCenterButton");
    Require(RunUntil([] { return Ready("StatsPanel", {}); }, 3), "no statistics");
    EXPECT_EQ(TextAt("Canvas/StatsPanel/Card/StatLevels/Value"), "4 / 120");
    Tap("Canvas/StatsPanel/Card/CloseButton");
    Require(RunUntil([] { return Ready("GameOverPanel", {"StatsPanel"}); }, 3),
            "not back on the game-over screen");
    TapNext();
    EXPECT_EQ(Map()->LevelId(), 5);
}

}  // namespace
}  // namespace e2e
