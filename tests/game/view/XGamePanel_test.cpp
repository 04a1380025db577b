// The game screen: themes by level, its four buttons and the sounds they ask for.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "BoardFixture.h"
#include "game/scene/Theme.h"

namespace board_test {
namespace {

// Checks how the game screen looks and sounds: the theme chosen from the level number, and the
// clips its buttons and cells request. The fixture pads the level list so that high levels can be
// played, and ExpectTheme compares the panel, its five pictures and one cell with a theme. The
// tests move between levels and screens through events and the UI manager, or tap the buttons and
// read the audio history.
class XGamePanelTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        std::vector<std::string> levels = DefaultLevels();
        while (levels.size() <= 120) levels.push_back("x;3,3;1,2,4");
        // The padded list holds at least 121 entries, enough for level 115 and with it theme 12.
        UseLevels(levels);
    }
    static std::string Picture(engine::SceneObject* o) {
        auto sprite = o->GetComponent<engine::Image>()->sprite;
        return sprite ? sprite->path : std::string("(none)");
    }
    // Themes are numbered from 1 but stored from 0. Of the cell's picture only the part up to the
    // slash is compared, because the rest depends on whether the cell is lit; the slash keeps
    // "t1/" from matching "t12/".
    void ExpectTheme(int n) {
        const auto& theme = scene::Themes().at(static_cast<size_t>(n - 1));
        EXPECT_EQ(panel->Owner()->GetComponent<engine::Image>()->color, theme.background);
        EXPECT_EQ(panel->m_tipText->color, theme.text);
        EXPECT_EQ(panel->m_helpText->color, theme.text);
        EXPECT_EQ(Picture(panel->m_back), fmt::format("t{}/1", n));
        EXPECT_EQ(Picture(panel->m_tip), fmt::format("t{}/2", n));
        EXPECT_EQ(Picture(panel->m_refresh), fmt::format("t{}/4", n));
        EXPECT_EQ(Picture(panel->m_help), fmt::format("t{}/5", n));
        EXPECT_EQ(Picture(panel->m_setting), fmt::format("t{}/6", n));
        // The board's own cells follow the same set.
        EXPECT_EQ(Picture(map->GetItemByIndex(1)->Owner()).substr(0, fmt::format("t{}/", n).size()),
                  fmt::format("t{}/", n));
    }
};

TEST_F(XGamePanelTest, ThemesFollowTheLevelInTens) {
    StartGame();
    // A theme lasts ten levels, so 10 still has theme 1 and 11 begins theme 2; for 115, (115 - 1)
    // / 10 + 1 gives 12. Level 0 falls back to the first theme.
    const std::pair<int, int> cases[] = {{1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {0, 1}, {115, 12}};
    for (auto [level, theme] : cases) {
        SCOPED_TRACE(level);
        PlayLevel(level);
        ExpectTheme(theme);
        EXPECT_EQ(panel->m_levelText->text, std::to_string(level));
    }
}

TEST_F(XGamePanelTest, NextLevelAcrossATenRethemesBeforeTheGameScreenIsUncovered) {
    StartGame();
    PlayLevel(10);
    XGame::UIManager()->Push("GameOverPanel");
    // Sent while the game-over screen still covers the board, so the new theme has to be applied
    // to a covered screen.
    XGame::Controller()->SendEvent("NextGame", {});
    XGame::UIManager()->Pop();
    EXPECT_EQ(ModelMap()->LevelId(), 11);
    FinishReveal();
    ExpectTheme(2);
}

TEST_F(XGamePanelTest, SettingsOpenedAndClosedLeaveThemeAndBoardAlone) {
    StartGame();
    // Changes the board first: a restart on return would bring back the old lit cells and reset
    // the step count to 0.
    TapAndSettle(5);
    const auto cells = map->Buttons();
    const auto maps = Data()->Maps();
    TapButton(panel->m_setting);
    EXPECT_TRUE(XGame::UIManager()->IsOpen("SettingPanel"));
    XGame::UIManager()->Pop();
    Frames(5);
    EXPECT_EQ(map->Buttons(), cells);
    EXPECT_EQ(Data()->Maps(), maps);
    ExpectTheme(1);
    EXPECT_EQ(ModelMap()->StepCount(), 1);
}

// Which sounds the buttons and the board ask for, with effects on and off.
TEST_F(XGamePanelTest, SoundRequestsFollowTheEffectSwitch) {
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects);
        // The second pass needs a game launched afresh with effects off, so the scene, the facade,
        // the screen registry, the stubs and the audio history are all emptied before StartGame.
        engine::Scene::Clear();
        XGameFacade::ResetInstance();
        Corvane::XUIInfo::Clear();
        stubs.clear();
        engine::Audio::ClearHistory();
        StartGame(effects);
        // Expected in both passes: the effect switch does not govern the music.
        EXPECT_EQ(Played(), (std::vector<std::string>{"BGMusic"})) << "the music starts at launch";

        // Empties the history first, so the result holds only the clips requested during the
        // action.
        const auto pressed = [&](auto action) {
            engine::Audio::ClearHistory();
            action();
            return Played();
        };
        using Clips = std::vector<std::string>;
        const auto on = [effects](Clips clips) { return effects ? clips : Clips{}; };
        EXPECT_EQ(pressed([&] { TapButton(panel->m_tip); }), on({"Tip"}));
        Frames(40);
        // The tap turns five cells, yet the clip is requested once.
        EXPECT_EQ(pressed([&] { TapAndSettle(5); }), on({"Filp"}));
        EXPECT_EQ(pressed([&] { TapButton(panel->m_refresh); }), on({"Click"}));
        // The refresh starts a reveal, which blocks input; the next button would not react before
        // it ends.
        FinishReveal();
        EXPECT_EQ(pressed([&] { TapButton(panel->m_setting); }), on({"Click"}));
        XGame::UIManager()->Pop();
        Frames(2);
        EXPECT_EQ(pressed([&] { TapButton(panel->m_back); }), on({"Click"}));
        EXPECT_TRUE(XGame::UIManager()->IsOpen("StartPanel"));
    }
}

TEST_F(XGamePanelTest, TheTipButtonAsksForAHintEvenWithEffectsOff) {
    StartGame(false);
    const int hints = ModelMap()->HelpCount();
    TapButton(panel->m_tip);
    // The hint is still spent when its sound is suppressed.
    EXPECT_EQ(ModelMap()->HelpCount(), hints - 1);
}

}  // namespace
}  // namespace board_test
