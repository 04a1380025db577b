// The settings screen: the two switches, their sends and labels, the opening trigger.
#include "game/view/XSettingPanel.h"

#include "ScreenFixture.h"
#include "game/scene/SceneKit.h"
#include "game/scene/SettingPanelScene.h"

namespace screens_test {
namespace {

// A stub GamePanel lies beneath the real settings panel, so a test can check both what the panel
// does and which screen stays open once it closes. Both screens must exist before StartGame
// receives them.
class SettingPanelTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::Preferences::SetInt("IsIntro", 1);
        Corvane::XView* game = AddStubScreen("GamePanel");
        panel = BuildSettingPanel(canvas);
        StartGame({game, panel});
    }
    // Opening the screen may send events of its own; clearing them here leaves the lists compared
    // later with nothing but what the taps caused.
    void Open() {
        UI()->Push("SettingPanel");
        events.clear();
    }
    [[nodiscard]] engine::SceneObject* Find(const char* path) const {
        return panel->Owner()->FindChild(path);
    }
    void TapMusic() { Tap(Find("Card/Music/Switch")); }
    void TapSound() { Tap(Find("Card/Sound/Switch")); }

    XSettingPanel* panel = nullptr;
};

TEST_F(SettingPanelTest, TheMusicSwitchStoresSendsAndShowsTheNewState) {
    Open();
    EXPECT_EQ(panel->m_musicText->text, Text("On"));
    TapMusic();
    EXPECT_FALSE(Map()->MusicStatus());
    // The fallback of 1 differs from the expected 0, so a key that was never written fails here
    // instead of passing as off.
    EXPECT_EQ(engine::Preferences::GetInt("MusicStatus", 1), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"PlayEffect Click", "StopMusic BGMusic"}));
    EXPECT_EQ(panel->m_musicText->text, Text("Off"));

    events.clear();
    TapMusic();
    EXPECT_TRUE(Map()->MusicStatus());
    EXPECT_EQ(events, (std::vector<std::string>{"PlayEffect Click", "PlayMusic BGMusic"}));
    EXPECT_EQ(panel->m_musicText->text, Text("On"));
}

// The click depends on the effect state before the tap: switching off still clicks, switching on
// is silent.
TEST_F(SettingPanelTest, TheSoundSwitchClicksOnlyWhenEffectsWereOn) {
    Open();
    TapSound();
    EXPECT_FALSE(Map()->EffectStatus());
    EXPECT_EQ(events, (std::vector<std::string>{"PlayEffect Click"}));
    EXPECT_EQ(panel->m_soundText->text, Text("Off"));

    events.clear();
    TapSound();
    EXPECT_TRUE(Map()->EffectStatus());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(panel->m_soundText->text, Text("On"));
}

TEST_F(SettingPanelTest, WithEffectsOffMusicAndCloseMakeNoClick) {
    Map()->SetEffectStatus(false);
    Open();
    TapMusic();
    // The music switch still sends its own event; just the click in front of it is gone.
    EXPECT_EQ(events, (std::vector<std::string>{"StopMusic BGMusic"}));
    events.clear();
    Tap(Find("Card/CloseButton"));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(UI()->IsOpen("SettingPanel"));
    EXPECT_TRUE(UI()->IsOpen("GamePanel"));
}

TEST_F(SettingPanelTest, EveryEntryFiresIsOpenAndShowsTheCurrentStates) {
    auto* animator = panel->m_animator;
    Open();
    EXPECT_EQ(animator->TriggerCount("IsOpen"), 1);
    EXPECT_EQ(panel->m_closeText->text, Text("Close"));
    Tap(Find("Card/CloseButton"));
    Frames(30);
    EXPECT_FALSE(panel->Owner()->ActiveSelf());

    // Changed elsewhere while the screen was closed.
    Map()->SetMusicStatus(false);
    Open();
    // The trigger count adds up over entries, 1 and then 2, so a second entry that fired nothing
    // would show here.
    EXPECT_EQ(animator->TriggerCount("IsOpen"), 2);
    EXPECT_EQ(panel->m_musicText->text, Text("Off"));
    EXPECT_EQ(panel->m_soundText->text, Text("On"));
}

TEST_F(SettingPanelTest, TheScreenSwallowsTapsMeantForTheBoardBeneath) {
    int boardTaps = 0;
    scene::MakeButton(UI()->GetView("GamePanel")->Owner(), "BoardButton", "", {0, -800}, {400, 200},
                      [&boardTaps] { ++boardTaps; });
    // This first tap proves that the point hits the button. Without it, an unchanged count after
    // Open could equally mean a tap that missed.
    Tap(engine::Vec2{0, -800});
    ASSERT_EQ(boardTaps, 1);
    Open();
    Tap(engine::Vec2{0, -800});
    EXPECT_EQ(boardTaps, 1);
    EXPECT_TRUE(UI()->IsOpen("SettingPanel"));
}

}  // namespace
}  // namespace screens_test
