// The start screen: the title picture follows the language; the buttons replace the screen.
#include "game/view/XStartPanel.h"

#include "ScreenFixture.h"
#include "game/scene/StartPanelScene.h"

namespace screens_test {
namespace {

// The three stubs are the screens the buttons lead to, so each button's target can be checked
// without the real panels.
class StartPanelTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::Preferences::SetInt("IsIntro", 1);
        game = AddStubScreen("GamePanel");
        intro = AddStubScreen("IntroPanel");
        levels = AddStubScreen("LevelPanel");
        start = BuildStartPanel(canvas);
        StartGame({game, intro, levels, start});
        // Replaces whatever screen start-up opened, so a test begins on the start panel.
        UI()->PopAndPush("StartPanel");
    }
    [[nodiscard]] std::string TitlePath() const {
        const auto& sprite = start->m_titleLanguage->sprite;
        // A missing sprite becomes readable text in the failure message instead of a null
        // dereference.
        return sprite ? sprite->path : std::string("(none)");
    }

    Corvane::XView* game = nullptr;
    Corvane::XView* intro = nullptr;
    Corvane::XView* levels = nullptr;
    XStartPanel* start = nullptr;
};

TEST_F(StartPanelTest, TheTitlePictureIsChosenByLanguageAtEveryEntry) {
    struct Case {
        engine::SystemLanguage language;
        const char* path;
    };
    for (const Case& c : {Case{engine::SystemLanguage::Chinese, "T/ks4"},
                          Case{engine::SystemLanguage::ChineseSimplified, "T/ks4"},
                          Case{engine::SystemLanguage::ChineseTraditional, "T/ks5"},
                          Case{engine::SystemLanguage::English, "T/ks6"},
                          // Not supported: the default language, English.
                          Case{engine::SystemLanguage::Japanese, "T/ks6"}}) {
        SCOPED_TRACE(c.path);
        XGame::Il18Manager()->SetLanguage(c.language);
        // The picture is chosen on entry, so the screen is entered again after each change of
        // language, even though it is already open.
        UI()->PopAndPush("StartPanel");
        EXPECT_EQ(TitlePath(), c.path);
    }
}

TEST_F(StartPanelTest, TheButtonsReplaceTheStartScreenWithoutAClick) {
    struct Case {
        const char* button;
        const char* screen;
    };
    for (const Case& c : {Case{"StartButton", "GamePanel"}, Case{"TutorialButton", "IntroPanel"},
                          Case{"LevelsButton", "LevelPanel"}}) {
        SCOPED_TRACE(c.button);
        Frames(2);
        // Two frames have run since the screen was entered; clearing here keeps events from that
        // entry out of the count.
        events.clear();
        Tap(start->Owner()->FindChild(c.button));
        EXPECT_TRUE(UI()->IsOpen(c.screen));
        EXPECT_FALSE(UI()->IsOpen("StartPanel"));
        EXPECT_EQ(Count(events, "PlayEffect Click"), 0u);
        // The tap closed the start panel, so it is opened again for the next button.
        UI()->PopAndPush("StartPanel");
    }
}

}  // namespace
}  // namespace screens_test
