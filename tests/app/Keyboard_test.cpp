// The game with keys alone, end to end: Escape goes back one step on every screen, the
// arrows and Enter reach every button and cell, H asks for a hint and R restarts, and a
// player without a pointer gets through the tutorial and the levels.
#include <cmath>

#include "GameRunFixture.h"
#include "engine/ui/ScrollRect.h"
#include "game/view/XLevelPanel.h"

namespace e2e {
namespace {

class KeysOnly : public GameRunFixture {
protected:
    static void Press(engine::Key key) { engine::Input::KeyDown(key); }

    // What a player does who sees the ring and the button they want: arrows towards it,
    // then Enter.
    void PressWithKeys(const engine::SceneObject* target, const std::string& what) {
        Require(target != nullptr, "nothing shown to press: " + what);
        const auto* button = target->GetComponent<engine::Button>();
        Require(button != nullptr, what + " is no button");
        // What lies in a scroll view is reached by scrolling it with the arrows.
        const bool scrolled = engine::ScrollRect::Of(const_cast<engine::SceneObject*>(target)) != nullptr;
        Require(RunUntil([button, scrolled] { return scrolled || engine::Input::CanPress(*button); }, 5),
                what + " cannot be pressed");
        for (int step = 0; step < 200; ++step) {
            const engine::Button* focused = engine::Input::Focused();
            if (focused == button) {
                Press(engine::Key::Enter);
                return;
            }
            if (focused == nullptr) {
                Press(engine::Key::Down);  // the first key shows the ring
                continue;
            }
            const engine::Vec2 d =
                engine::Input::CanvasPoint(*target) - engine::Input::CanvasPoint(*focused->Owner());
            if (std::fabs(d.x) > std::fabs(d.y)) Press(d.x > 0 ? engine::Key::Right : engine::Key::Left);
            else Press(d.y > 0 ? engine::Key::Up : engine::Key::Down);
        }
        Require(false, "the arrows never reached " + what);
    }
    void PressWithKeys(const std::string& path) { PressWithKeys(Find(path), path); }

    void PlayTutorialWithKeys() {
        Require(RunUntil([] { return Ready("IntroPanel"); }, 5), "no tutorial");
        Run(0.3);
        PressWithKeys("Canvas/IntroPanel/MapArea");
        auto* intro = Find("Canvas/IntroPanel")->GetComponent<XIntroPanel>();
        PressWithKeys(intro->m_items[4]->Owner(), "the tutorial's centre cell");
        Run(1.0);
        PressWithKeys("Canvas/IntroPanel/MapArea");
        Require(RunUntil([] { return !IsOpen("IntroPanel"); }, 1), "the tutorial did not end");
    }

    // Clears the level and goes on with Next from the game-over screen; the last level
    // ends on the ending's buttons instead.
    void ClearLevelWithKeys(bool last = false) {
        WaitForBoard();
        for (int index : Answer()) {
            PressWithKeys(Board()->Buttons()[static_cast<size_t>(index - 1)]->Owner(),
                          "cell " + std::to_string(index));
            Run(0.45);
        }
        const char* screen = last ? "EndingPanel" : "GameOverPanel";
        const char* button = last ? "LevelsButton" : "NextButton";
        Require(RunUntil([&] { return Ready(screen) && Find(button) != nullptr; }, 12),
                std::string(screen) + " never offered its buttons");
        if (last) return;
        PressWithKeys("Canvas/GameOverPanel/Card/Buttons/NextButton");
        WaitForBoard();
    }

    static std::vector<std::string> Stack() { return XGame::UIManager()->UIContext()->Names(); }
};

// The first run from the tutorial into the second theme, then, on a player's later day,
// the last theme to the last level: every board size from 3 x 3 to 10 x 10 is met.
TEST_F(KeysOnly, ThePlayerFinishesTheGameWithoutAPointer) {
    Launch();
    PlayTutorialWithKeys();
    EXPECT_EQ(Map()->LevelId(), 1);
    constexpr int kFirstRun = 12;
    for (int level = 1; level <= kFirstRun; ++level) {
        ASSERT_EQ(Map()->LevelId(), level);
        ClearLevelWithKeys();
    }
    ASSERT_TRUE(ReadProgress());
    EXPECT_EQ(ReadProgress()->Items().size(), static_cast<size_t>(kFirstRun));

    Quit();
    const int levels = 120;
    WriteProgress(levels - 10);
    Launch();
    ASSERT_EQ(Map()->TotalLevelCount(), levels);
    for (int level = levels - 9; level <= levels; ++level) {
        ASSERT_EQ(Map()->LevelId(), level);
        ClearLevelWithKeys(level == levels);
    }
    ASSERT_TRUE(ReadProgress());
    EXPECT_EQ(ReadProgress()->Items().size(), static_cast<size_t>(levels));
    EXPECT_EQ(ReadProgress()->Items().back().LevelId(), levels);

    // Back on the ending leads to the level screen; the arrows scroll its list up to the
    // first level, which plays again; Back then leads to the start screen.
    Press(engine::Key::Escape);
    Require(RunUntil([] { return Ready("LevelPanel", {"EndingPanel", "GamePanel"}); }, 3), "no level screen");
    EXPECT_EQ(Stack(), std::vector<std::string>{"LevelPanel"});
    Run(0.5);
    PressWithKeys(Find("Canvas/LevelPanel")->GetComponent<XLevelPanel>()->Tile(1), "the first level's tile");
    WaitForBoard();
    EXPECT_EQ(Map()->LevelId(), 1);
    Press(engine::Key::Escape);
    Require(RunUntil([] { return Ready("StartPanel", {"GamePanel"}); }, 3), "no start screen");
    EXPECT_EQ(Stack(), std::vector<std::string>{"StartPanel"});
}

TEST_F(KeysOnly, TheSettingsAndTheStartScreenByKeys) {
    StoreTutorialDone();
    WriteProgress(12);
    Launch();
    WaitForBoard();
    constexpr int kLevels = 12;

    // The settings, their switches and Back, by keys too.
    const bool music = Map()->MusicStatus();
    PressWithKeys("Canvas/GamePanel/Setting");
    Require(RunUntil([] { return Ready("SettingPanel"); }, 2), "no settings");
    PressWithKeys("Canvas/SettingPanel/Card/Music/Switch");
    EXPECT_NE(Map()->MusicStatus(), music);
    Press(engine::Key::Escape);
    Run(0.5);
    EXPECT_EQ(Stack(), std::vector<std::string>{"GamePanel"});
    // Back to the start screen and on again with Enter.
    Press(engine::Key::Escape);
    Require(RunUntil([] { return Ready("StartPanel", {"GamePanel"}); }, 2), "no start screen");
    PressWithKeys("Canvas/StartPanel/StartButton");
    WaitForBoard();
    EXPECT_EQ(Map()->LevelId(), kLevels + 1);
}

TEST_F(KeysOnly, HAsksForAHintAndRRestarts) {
    StoreTutorialDone();
    Launch();
    WaitForBoard();
    const int hints = Map()->HelpCount();
    Press(engine::Key::H);
    EXPECT_EQ(Map()->HelpCount(), hints - 1);
    Run(1);
    TapCellOffTheAnswer();
    Run(0.5);
    EXPECT_EQ(Map()->StepCount(), 1);
    Press(engine::Key::R);
    EXPECT_EQ(Map()->StepCount(), 0);
    // While the restarted board is revealed, input is off for keys as for taps.
    Press(engine::Key::H);
    EXPECT_EQ(Map()->HelpCount(), hints - 1);
}

// The ring on a screen opened by a key is on what a player most likely presses there, not
// on whatever lay nearest to where it was on the last screen.
TEST_F(KeysOnly, AScreenOpenedByKeysHasTheRingOnItsMainButton) {
    StoreTutorialDone();
    WriteProgress(3);
    Launch();
    WaitForBoard();
    for (int index : Answer()) {
        PressWithKeys(Board()->Buttons()[static_cast<size_t>(index - 1)]->Owner(),
                      "cell " + std::to_string(index));
        Run(0.45);
    }
    auto pressable = [](const char* path) {
        const engine::SceneObject* o = Find(path);
        const auto* b = o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
        return b != nullptr && engine::Input::CanPress(*b);
    };
    Require(RunUntil([&] { return pressable("Canvas/GameOverPanel/Card/Buttons/NextButton"); }, 12),
            "no Next");
    ASSERT_NE(engine::Input::Focused(), nullptr);
    EXPECT_EQ(engine::Input::Focused()->Owner()->Name(), "NextButton");

    Press(engine::Key::Escape);
    WaitForBoard();
    Press(engine::Key::Escape);
    Require(RunUntil([] { return Ready("StartPanel", {"GamePanel"}); }, 3), "no start screen");
    PressWithKeys("Canvas/StartPanel/LevelsButton");
    Require(RunUntil([] { return Ready("LevelPanel", {"StartPanel"}); }, 3), "no level screen");
    Run(0.5);
    ASSERT_NE(engine::Input::Focused(), nullptr);
    EXPECT_EQ(engine::Input::Focused()->Owner(),
              Find("Canvas/LevelPanel")->GetComponent<XLevelPanel>()->Tile(5));
    Press(engine::Key::Enter);
    WaitForBoard();
    EXPECT_EQ(Map()->LevelId(), 5);
}

// Back (Escape, a phone's Back, the page's history) on every screen, and twice in a frame.
struct BackCase {
    const char* name;
    const char* screen;  // where it is pressed
    int presses;
    std::vector<std::string> stack;  // afterwards
    bool tookAStep;                  // what the first press answered: false, nowhere to go back to
    const char* thenTap = nullptr;   // tapped two frames after the presses, where it was before
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class BackTest : public KeysOnly, public testing::WithParamInterface<BackCase> {};

TEST_P(BackTest, GoesBackOneStep) {
    const BackCase& c = GetParam();
    const std::string screen = c.screen;
    if (screen != "IntroPanel") StoreTutorialDone();
    WriteProgress(3);
    Launch();
    if (screen == "IntroPanel") {
        Require(RunUntil([] { return Ready("IntroPanel"); }, 5), "no tutorial");
    } else {
        WaitForBoard();
    }
    if (screen == "StartPanel") {
        Tap("Canvas/GamePanel/Back");
        Require(RunUntil([] { return Ready("StartPanel", {"GamePanel"}); }, 2), "no start screen");
    } else if (screen == "SettingPanel") {
        Tap("Canvas/GamePanel/Setting");
        Require(RunUntil([] { return Ready("SettingPanel"); }, 2), "no settings");
    } else if (screen == "GamePanelRevealing") {
        Tap("Canvas/GamePanel/Refresh");  // input is off while the board is revealed again
        Require(!engine::Input::Enabled(), "input still on during the reveal");
    } else if (screen == "GameOverPanel") {
        ClearLevel();
    } else if (screen == "GameOverPanelEarly") {
        Run(0.2);
        for (int index : Answer()) {
            TapCell(index);
            Run(0.45);
        }
        Require(RunUntil([] { return Ready("GameOverPanel"); }, 2), "no game-over screen");
    }
    const int level = Map()->LevelId();
    std::optional<engine::Vec2> tap;
    if (c.thenTap != nullptr) {
        Require(Find(c.thenTap) != nullptr, std::string("nothing shown at ") + c.thenTap);
        tap = engine::Input::CanvasPoint(*Find(c.thenTap));
    }

    const bool first = engine::Input::Back();
    for (int i = 1; i < c.presses; ++i) Press(engine::Key::Escape);
    if (tap) {
        Frame();
        Frame();
        engine::Input::Click(*tap);
    }
    Run(1.5);
    EXPECT_EQ(first, c.tookAStep);
    EXPECT_EQ(Stack(), c.stack);
    for (const auto& name : c.stack) EXPECT_NE(Find("Canvas/" + name), nullptr) << name << " is not shown";
    // Back from a cleared level goes on to the next one; nowhere else does it change the level.
    const int expected = screen == "GameOverPanel" ? level + 1 : screen == "IntroPanel" ? 4 : level;
    EXPECT_EQ(Map()->LevelId(), expected);
    if (screen == "IntroPanel") {
        EXPECT_TRUE(Map()->IsIntro()) << "leaving the tutorial counts as having seen it";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryScreen, BackTest,
    testing::Values(
        BackCase{"StartDoesNothing", "StartPanel", 1, {"StartPanel"}, false},
        BackCase{"StartTwiceDoesNothing", "StartPanel", 2, {"StartPanel"}, false},
        BackCase{"GameToStart", "GamePanel", 1, {"StartPanel"}, true},
        BackCase{"GameTwiceStaysOnStart", "GamePanel", 2, {"StartPanel"}, true},
        BackCase{"GameWhileItsBoardIsRevealed", "GamePanelRevealing", 1, {"GamePanel"}, true},
        BackCase{"SettingsClose", "SettingPanel", 1, {"GamePanel"}, true},
        BackCase{"SettingsTwiceInAFrameClosesThemOnly", "SettingPanel", 2, {"GamePanel"}, true},
        BackCase{"SettingsThenTheirCloseWhileTheyClose",
                 "SettingPanel",
                 1,
                 {"GamePanel"},
                 true,
                 "Canvas/SettingPanel/Card/CloseButton"},
        BackCase{"GameOverGoesOn", "GameOverPanel", 1, {"GamePanel"}, true},
        BackCase{"GameOverTwiceGoesOnOnce", "GameOverPanel", 2, {"GamePanel"}, true},
        // Swallowed: the way on has not appeared yet, but there will be one.
        BackCase{"GameOverBeforeItsButtons", "GameOverPanelEarly", 1, {"GamePanel", "GameOverPanel"}, true},
        BackCase{"TutorialToStart", "IntroPanel", 1, {"StartPanel"}, true}),
    [](const testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
