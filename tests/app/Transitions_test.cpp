// Taps that come too quickly, end to end: a second tap on a button whose screen is already
// going, in the same frame or during the closing delay, and a tap on another button of the
// screen that is leaving. Only the screen on top takes input, so none of them may close a
// screen its button does not belong to, and the stack always ends with its screens shown.
#include "GameRunFixture.h"

namespace e2e {
namespace {

// Where a case starts.
enum class From { Start, Game, Settings, GameOver, Levels };

struct QuickTaps {
    const char* name;
    From from;
    // Taps at the centres these objects had when the first one was tapped, `frames` apart.
    std::vector<std::string> taps;
    int frames;
    std::vector<std::string> stack;  // the stack once everything has settled, bottom first
    int level;                       // the level then current: 4 before the taps, 0 is the tutorial
};

void PrintTo(const QuickTaps& c, std::ostream* os) { *os << c.name; }

const char* const kBack = "Canvas/GamePanel/Back";
const char* const kSetting = "Canvas/GamePanel/Setting";
const char* const kTip = "Canvas/GamePanel/Tip";
const char* const kRefresh = "Canvas/GamePanel/Refresh";
const char* const kClose = "Canvas/SettingPanel/Card/CloseButton";
const char* const kMusic = "Canvas/SettingPanel/Card/Music/Switch";
const char* const kNext = "Canvas/GameOverPanel/Card/Buttons/NextButton";
const char* const kRestart = "Canvas/GameOverPanel/Card/Buttons/RestartButton";
const char* const kPlay = "Canvas/StartPanel/StartButton";
const char* const kTutorial = "Canvas/StartPanel/TutorialButton";
const char* const kLevels = "Canvas/StartPanel/LevelsButton";
const char* const kLevelsBack = "Canvas/LevelPanel/Header/BackButton";

const std::vector<std::string> kGameOnly{"GamePanel"};

class QuickTapsTest : public GameRunFixture, public testing::WithParamInterface<QuickTaps> {
protected:
    void Reach(From from) {
        StoreTutorialDone();
        WriteProgress(3);
        Launch();
        WaitForBoard();
        switch (from) {
            case From::Start:
                Tap(kBack);
                Require(RunUntil([] { return Ready("StartPanel", {"GamePanel"}); }, 2), "no start screen");
                break;
            case From::Game: Run(0.2); break;
            case From::Settings:
                Tap(kSetting);
                Require(RunUntil([] { return Ready("SettingPanel"); }, 2), "no settings");
                Run(0.5);
                break;
            case From::GameOver: ClearLevel(); break;
            case From::Levels:
                Tap(kBack);
                Require(RunUntil([] { return Ready("StartPanel", {"GamePanel"}); }, 2), "no start screen");
                Tap(kLevels);
                Require(RunUntil([] { return Ready("LevelPanel", {"StartPanel"}); }, 2), "no level screen");
                Run(0.5);
                break;
        }
    }
    static std::vector<std::string> Stack() { return XGame::UIManager()->UIContext()->Names(); }
};

TEST_P(QuickTapsTest, OnlyTheScreenOnTopActsAndTheStackKeepsItsScreens) {
    const QuickTaps& c = GetParam();
    Reach(c.from);
    Require(Map()->LevelId() == 4, "not at level 4");
    const bool music = Map()->MusicStatus();
    const int hints = Map()->HelpCount();

    std::vector<engine::Vec2> points;
    for (const auto& path : c.taps) {
        const engine::SceneObject* o = Find(path);
        Require(o != nullptr, "nothing shown at " + path);
        points.push_back(engine::Input::CanvasPoint(*o));
    }
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            for (int f = 0; f < c.frames; ++f) Frame();
        }
        engine::Input::Click(points[i]);
    }
    Run(1.5);

    EXPECT_EQ(Stack(), c.stack);
    for (const auto& name : c.stack) EXPECT_NE(Find("Canvas/" + name), nullptr) << name << " is not shown";
    EXPECT_EQ(Map()->LevelId(), c.level);
    EXPECT_EQ(Map()->MusicStatus(), music) << "a switch of a closing screen was pressed";
    if (c.from != From::Game) {
        EXPECT_EQ(Map()->HelpCount(), hints) << "a hint from a screen that was gone";
    }
    // The screen on top still takes taps: the flow goes on from here.
    EXPECT_TRUE(engine::Input::Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    EveryScreen, QuickTapsTest,
    testing::Values(
        QuickTaps{"SettingsCloseTwiceInAFrame", From::Settings, {kClose, kClose}, 0, kGameOnly, 4},
        QuickTaps{"SettingsCloseTwice60ms", From::Settings, {kClose, kClose}, 2, kGameOnly, 4},
        QuickTaps{"SettingsCloseThenMusic", From::Settings, {kClose, kMusic}, 2, kGameOnly, 4},
        QuickTaps{"GameOverNextTwice", From::GameOver, {kNext, kNext}, 2, kGameOnly, 5},
        QuickTaps{"GameOverNextTwiceInAFrame", From::GameOver, {kNext, kNext}, 0, kGameOnly, 5},
        QuickTaps{"GameOverRestartThenNext", From::GameOver, {kRestart, kNext}, 2, kGameOnly, 4},
        QuickTaps{"GameOverNextThenRestart", From::GameOver, {kNext, kRestart}, 2, kGameOnly, 5},
        QuickTaps{"GameBackTwice", From::Game, {kBack, kBack}, 2, {"StartPanel"}, 4},
        QuickTaps{"GameBackThenHintInAFrame", From::Game, {kBack, kTip}, 0, {"StartPanel"}, 4},
        QuickTaps{"GameBackThenSetting", From::Game, {kBack, kSetting}, 0, {"StartPanel"}, 4},
        QuickTaps{"GameSettingTwice", From::Game, {kSetting, kSetting}, 2, {"GamePanel", "SettingPanel"}, 4},
        QuickTaps{"GameSettingThenBack", From::Game, {kSetting, kBack}, 0, {"GamePanel", "SettingPanel"}, 4},
        QuickTaps{"GameRestartThenBack", From::Game, {kRefresh, kBack}, 0, {"GamePanel"}, 4},
        QuickTaps{"StartPlayTwiceInAFrame", From::Start, {kPlay, kPlay}, 0, kGameOnly, 4},
        QuickTaps{"StartPlayThenTutorial", From::Start, {kPlay, kTutorial}, 0, kGameOnly, 4},
        QuickTaps{"StartTutorialTwice", From::Start, {kTutorial, kTutorial}, 0, {"IntroPanel"}, 0},
        QuickTaps{"StartTutorialThenPlay", From::Start, {kTutorial, kPlay}, 0, {"IntroPanel"}, 0},
        QuickTaps{"StartLevelsTwice", From::Start, {kLevels, kLevels}, 0, {"LevelPanel"}, 4},
        QuickTaps{"LevelsTileTwice", From::Levels, {"Level4", "Level4"}, 0, kGameOnly, 4},
        QuickTaps{"LevelsTileThenAnother", From::Levels, {"Level2", "Level3"}, 0, kGameOnly, 2},
        QuickTaps{"LevelsTileThenBack", From::Levels, {"Level3", kLevelsBack}, 0, kGameOnly, 3},
        QuickTaps{"LevelsBackTwice", From::Levels, {kLevelsBack, kLevelsBack}, 0, {"StartPanel"}, 4}),
    [](const testing::TestParamInfo<QuickTaps>& info) { return std::string(info.param.name); });

using TutorialTaps = GameRunFixture;

// The tutorial's two buttons tapped twice in a frame: the cross turns once, and the last
// tip's tap hands over to the game once, its board untouched.
TEST_F(TutorialTaps, TwiceInAFrameActsOnce) {
    Launch();
    Require(RunUntil([] { return Ready("IntroPanel"); }, 5), "no tutorial");
    Run(0.3);
    const engine::Vec2 aside{-420, -860};
    engine::Input::Click(aside);
    auto* intro = Find("Canvas/IntroPanel")->GetComponent<XIntroPanel>();
    auto* centre = intro->m_items[4]->Owner();
    Require(RunUntil([centre] { return centre->GetComponent<engine::Image>()->raycastTarget; }, 1),
            "no second tip");
    const int lit = XGame::GetModel<XModelData>()->SolidNumber();
    engine::Input::Click(engine::Input::CanvasPoint(*centre));
    engine::Input::Click(engine::Input::CanvasPoint(*centre));
    EXPECT_EQ(XGame::GetModel<XModelData>()->SolidNumber(), lit - 5) << "the cross turned back";
    Run(1.0);
    engine::Input::Click(aside);
    engine::Input::Click(aside);
    Run(1.5);
    EXPECT_EQ(XGame::UIManager()->UIContext()->Names(), std::vector<std::string>{"GamePanel"});
    WaitForBoard();
    EXPECT_EQ(Map()->LevelId(), 1);
    EXPECT_EQ(Map()->StepCount(), 0);
}

using LevelEnd = GameRunFixture;

// The settings opened in the moment between the last tap of a level and its game-over
// screen: the game-over screen waits until they are closed, then opens above the board.
TEST_F(LevelEnd, SettingsOpenedBeforeTheGameOverScreenAreClosedFirst) {
    StoreTutorialDone();
    Launch();
    WaitForBoard();
    Run(0.2);
    for (int index : Answer()) {
        TapCell(index);
        Run(0.45);
    }
    // The flips are over and the board is cleared; the game-over screen is due 0.8 s after
    // the last tap.
    Tap(kSetting);
    Run(2);
    EXPECT_EQ(XGame::UIManager()->UIContext()->Names(),
              (std::vector<std::string>{"GamePanel", "SettingPanel"}));
    Tap(kClose);
    Require(RunUntil([] { return Ready("GameOverPanel") && Find("NextButton") != nullptr; }, 8),
            "no game-over screen after the settings closed");
    EXPECT_EQ(XGame::UIManager()->UIContext()->Names(),
              (std::vector<std::string>{"GamePanel", "GameOverPanel"}));
    TapNext();
    EXPECT_EQ(Map()->LevelId(), 2);
}

}  // namespace
}  // namespace e2e
