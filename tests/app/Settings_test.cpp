// The settings screen end to end: what its switches send and show, and that the next run
// of the game starts with them.
#include "GameRunFixture.h"

namespace e2e {
namespace {

class Settings : public GameRunFixture {
protected:
    void OpenSettings() {
        WaitForBoard();
        Tap("Canvas/GamePanel/Setting");
        Require(RunUntil([] { return Ready("SettingPanel"); }, 3), "no settings screen");
        Run(0.4);  // its card has popped in
    }
    void CloseSettings() {
        Tap("Canvas/SettingPanel/Card/CloseButton");
        WaitForBoard();
    }
    static std::string Label(const std::string& path) {
        return Find(path)->GetComponent<engine::Text>()->text;
    }
    static std::string MusicLabel() { return Label("Canvas/SettingPanel/Card/Music/Switch/Caption"); }
    static std::string SoundLabel() { return Label("Canvas/SettingPanel/Card/Sound/Switch/Caption"); }
    // What one tap sent and played.
    void TapSwitch(const std::string& row) {
        events.lines.clear();
        engine::Audio::ClearHistory();
        Tap("Canvas/SettingPanel/Card/" + row + "/Switch");
        Run(0.1);
    }
};

TEST_F(Settings, TheSwitchesSendShowAndStoreTheirState) {
    StoreTutorialDone();
    Launch();
    OpenSettings();
    EXPECT_EQ(MusicLabel(), "On");
    EXPECT_EQ(SoundLabel(), "On");
    EXPECT_EQ(Label("Canvas/SettingPanel/Card/CloseButton/Caption"), "Close");

    TapSwitch("Music");
    EXPECT_EQ(events.lines, (std::vector<std::string>{"PlayEffect Click", "StopMusic BGMusic"}));
    EXPECT_EQ(Played(), (std::vector<std::string>{"play Click", "stop BGMusic"}));
    EXPECT_EQ(MusicLabel(), "Off");
    EXPECT_FALSE(Map()->MusicStatus());

    TapSwitch("Music");
    EXPECT_EQ(events.lines, (std::vector<std::string>{"PlayEffect Click", "PlayMusic BGMusic"}));
    EXPECT_EQ(Played(), (std::vector<std::string>{"play Click", "play BGMusic"}));
    EXPECT_EQ(MusicLabel(), "On");

    // The click sounds while effects were on before the tap, not after.
    TapSwitch("Sound");
    EXPECT_EQ(events.lines, (std::vector<std::string>{"PlayEffect Click"}));
    EXPECT_EQ(SoundLabel(), "Off");
    EXPECT_FALSE(Map()->EffectStatus());
    TapSwitch("Sound");
    EXPECT_TRUE(events.lines.empty());
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(SoundLabel(), "On");

    // Effects off: the music switch and the close button are silent.
    TapSwitch("Sound");
    TapSwitch("Music");
    EXPECT_EQ(events.lines, (std::vector<std::string>{"StopMusic BGMusic"}));
    EXPECT_EQ(Played(), (std::vector<std::string>{"stop BGMusic"}));
    events.lines.clear();
    CloseSettings();
    EXPECT_TRUE(events.lines.empty());

    // Opened again, it shows what is stored.
    OpenSettings();
    EXPECT_EQ(MusicLabel(), "Off");
    EXPECT_EQ(SoundLabel(), "Off");
}

TEST_F(Settings, TheNextRunStartsWithTheStoredSwitches) {
    StoreTutorialDone();
    Launch();
    EXPECT_EQ(Played(), (std::vector<std::string>{"play BGMusic"}));
    OpenSettings();
    TapSwitch("Music");
    TapSwitch("Sound");
    CloseSettings();

    Restart();
    EXPECT_FALSE(Map()->MusicStatus());
    EXPECT_FALSE(Map()->EffectStatus());
    // No background music at start-up, and the board's taps are silent.
    EXPECT_EQ(Played(), (std::vector<std::string>{"stop BGMusic"}));
    WaitForBoard();
    engine::Audio::ClearHistory();
    TapCellOffTheAnswer();
    Run(0.5);
    EXPECT_TRUE(Played().empty());
    OpenSettings();
    EXPECT_EQ(MusicLabel(), "Off");
    EXPECT_EQ(SoundLabel(), "Off");
    EXPECT_TRUE(events.lines.empty());

    // Back on: the run after that has music again.
    TapSwitch("Music");
    EXPECT_EQ(events.lines, (std::vector<std::string>{"PlayMusic BGMusic"}));
    TapSwitch("Sound");
    CloseSettings();
    Restart();
    EXPECT_TRUE(Map()->MusicStatus());
    EXPECT_TRUE(Map()->EffectStatus());
    EXPECT_EQ(Played(), (std::vector<std::string>{"play BGMusic"}));
}

// A phone may end a game it has sent to the background without a word.
TEST_F(Settings, TheyOutliveAKillAfterTheGameWentToTheBackground) {
    StoreTutorialDone();
    Launch();
    OpenSettings();
    TapSwitch("Music");
    CloseSettings();
    engine::Scene::NotifyFocus(false);
    engine::Scene::NotifyPause(true);
    Kill();
    Launch();
    EXPECT_FALSE(Map()->MusicStatus());
    EXPECT_TRUE(Map()->EffectStatus());
    EXPECT_EQ(Played(), (std::vector<std::string>{"stop BGMusic"}));
}

}  // namespace
}  // namespace e2e
