// The settings screen: the two switches, their sends and labels, the opening trigger.
#include "game/view/XSettingPanel.h"

#include "ScreenFixture.h"
#include "game/scene/SceneKit.h"
#include "game/scene/SettingPanelScene.h"

namespace screens_test {
namespace {

// Starts a game with only a stub game screen and the settings screen. Each test opens the settings
// itself, so it can first change a state or take a count while the screen is still closed.
class SettingPanelTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::Preferences::SetInt("IsIntro", 1);
        Corvane::XView* game = AddStubScreen("GamePanel");
        panel = BuildSettingPanel(canvas);
        StartGame({game, panel});
    }
    // The event list is emptied after the push, so whatever opening the screen sends is not
    // counted and the tests compare only what their own taps send.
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
    // The fallback is 1, so a switch that never stored its state would read as on and fail here.
    EXPECT_EQ(engine::Preferences::GetInt("MusicStatus", 1), 0);
    // The list is compared in order: the click is sent before the music stops.
    EXPECT_EQ(events, (std::vector<std::string>{"PlayEffect Click", "StopMusic BGMusic"}));
    EXPECT_EQ(panel->m_musicText->text, Text("Off"));

    events.clear();
    TapMusic();
    EXPECT_TRUE(Map()->MusicStatus());
    EXPECT_EQ(events, (std::vector<std::string>{"PlayEffect Click", "PlayMusic BGMusic"}));
    EXPECT_EQ(panel->m_musicText->text, Text("On"));
}

TEST_F(SettingPanelTest, TheSoundSwitchClicksOnlyWhenEffectsWereOn) {
    Open();
    TapSound();
    EXPECT_FALSE(Map()->EffectStatus());
    // The click depends on the effect state before the tap. Switching off still clicks, because
    // effects were on when the finger came down; switching back on below is silent.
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
    EXPECT_EQ(events, (std::vector<std::string>{"StopMusic BGMusic"}));
    events.clear();
    Tap(Find("Card/CloseButton"));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(UI()->IsOpen("SettingPanel"));
    EXPECT_TRUE(UI()->IsOpen("GamePanel"));
}

TEST_F(SettingPanelTest, EveryEntryFiresIsOpenAndShowsTheCurrentStates) {
    // Trigger counts add up over the panel's life, so the second opening is expected to give 2,
    // not 1.
    auto* animator = panel->m_animator;
    Open();
    EXPECT_EQ(animator->TriggerCount("IsOpen"), 1);
    EXPECT_EQ(panel->m_closeText->text, Text("Close"));
    Tap(Find("Card/CloseButton"));
    // Closing is not immediate: the frames let it run to its end, where the panel's object goes
    // inactive.
    Frames(30);
    EXPECT_FALSE(panel->Owner()->ActiveSelf());

    // Changed elsewhere while the screen was closed.
    Map()->SetMusicStatus(false);
    // The labels must be read afresh on entry. A panel that filled them only once would still show
    // the music as on.
    Open();
    EXPECT_EQ(animator->TriggerCount("IsOpen"), 2);
    EXPECT_EQ(panel->m_musicText->text, Text("Off"));
    EXPECT_EQ(panel->m_soundText->text, Text("On"));
}

TEST_F(SettingPanelTest, TheScreenSwallowsTapsMeantForTheBoardBeneath) {
    int boardTaps = 0;
    scene::MakeButton(UI()->GetView("GamePanel")->Owner(), "BoardButton", "", {0, -800}, {400, 200},
                      [&boardTaps] { ++boardTaps; });
    // This first tap proves that the spot reaches the board button while nothing covers it.
    // Without it, an unchanged count later could just mean that the tap missed.
    Tap(engine::Vec2{0, -800});
    ASSERT_EQ(boardTaps, 1);
    Open();
    Tap(engine::Vec2{0, -800});
    EXPECT_EQ(boardTaps, 1);
    EXPECT_TRUE(UI()->IsOpen("SettingPanel"));
}

// On and Off differ in more than their word: the button's tint and the caption's colour.
TEST_F(SettingPanelTest, OnAndOffDifferAtAGlance) {
    Open();
    auto tint = [&](const char* path) { return Find(path)->GetComponent<engine::Image>()->color; };
    EXPECT_EQ(tint("Card/Music/Switch"), panel->m_onColor);
    EXPECT_EQ(panel->m_musicText->color, panel->m_onTextColor);
    TapMusic();
    EXPECT_EQ(tint("Card/Music/Switch"), panel->m_offColor);
    EXPECT_EQ(panel->m_musicText->color, panel->m_offTextColor);
    // The checks above compare with the panel's own colours and would also pass if on and off
    // shared one; these two rule that out.
    EXPECT_NE(panel->m_onColor, panel->m_offColor);
    EXPECT_NE(panel->m_onTextColor, panel->m_offTextColor);
    TapSound();
    EXPECT_EQ(tint("Card/Sound/Switch"), panel->m_offColor);
}

// The language button goes through the system's, English, Simplified and Traditional
// Chinese, stores the choice and relabels the screen at once.
TEST_F(SettingPanelTest, TheLanguageButtonChoosesTheLanguage) {
    engine::Preferences::SetString("language", "");
    Open();
    engine::Scene::Tick(0.1);  // the labels start listening
    // One row for each tap, in the order the button goes through them. The last row has no caption
    // because the system's entry is looked up by key instead of being fixed here.
    const struct {
        const char* stored;
        const char* caption;
        const char* on;
    } steps[] = {{"English", "English", "On"},
                 {"ChineseSimplified", "简体中文", "开"},
                 {"ChineseTraditional", "繁體中文", "開"},
                 {"", nullptr, nullptr}};
    for (const auto& s : steps) {
        Tap(Find("Card/Language/Switch"));
        // The fallback "x" matches no row, so a missing key cannot pass for a stored choice.
        EXPECT_EQ(engine::Preferences::GetString("language", "x"), s.stored);
        if (s.caption == nullptr) {
            EXPECT_EQ(panel->m_languageText->text, Text("LanguageSystem"));
            continue;
        }
        EXPECT_EQ(panel->m_languageText->text, s.caption);
        // The music label is compared with a fixed word from the table, while the name below is
        // looked up through Text(), which has to follow the new language too.
        EXPECT_EQ(panel->m_musicText->text, s.on);
        EXPECT_EQ(Find("Card/Music/Name")->GetComponent<engine::Text>()->text, Text("Music"));
    }
}

}  // namespace
}  // namespace screens_test
