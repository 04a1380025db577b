// The ending: what it says, the count of the stars, music and advertisements as after any
// cleared level, and where its buttons lead.
#include "game/view/XEndingPanel.h"

#include "ScreenFixture.h"
#include "game/scene/EndingPanelScene.h"

namespace screens_test {
namespace {

class EndingPanelTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::Preferences::SetInt("IsIntro", 1);
        Corvane::XView* game = AddStubScreen("GamePanel");
        Corvane::XView* levels = AddStubScreen("LevelPanel");
        panel = BuildEndingPanel(canvas);
        StartGame({game, levels, panel});
    }
    // Every level cleared, the last with `lastStars`, all others with `stars`, as the board
    // leaves it before it opens this screen.
    void End(int stars, int lastStars) {
        const int last = Map()->TotalLevelCount();
        for (int id = 1; id < last; ++id) Map()->MapData().Add(id, stars);
        Map()->MapData().Add(last, lastStars);
        Map()->SetLevelId(last);
        Map()->SetStar(lastStars);
        events.clear();
        services.clear();
        UI()->Push("EndingPanel");
    }
    // Frames of 0.1 s until the buttons show; the seconds that took.
    double UntilButtons(double limit = 5) {
        double t = 0;
        for (; t < limit && !panel->m_buttons->ActiveSelf(); t += 0.1) Frames(1, 0.1);
        return t;
    }
    engine::SceneObject* Button(const char* name) const { return panel->m_buttons->FindChild(name); }

    XEndingPanel* panel = nullptr;
};

TEST_F(EndingPanelTest, ItCountsTheStarsUpThenOffersItsButtonsAndTheMusicComesBack) {
    Map()->SetMusicStatus(true);
    End(2, 3);
    const int total = 119 * 2 + 3;
    EXPECT_EQ(events, (std::vector<std::string>{"PlayMusic GameOver", "StopMusic BGMusic"}));
    // Level 120 is a fifth level: the same advertisements as on the game-over screen.
    EXPECT_EQ(services, (std::vector<std::string>{"Show Banner Top", "Show FullScreen Center"}));
    EXPECT_EQ(panel->m_textLevels->text, Text("EndingText", {engine::Value(120)}));
    EXPECT_EQ(panel->m_textStars->text, "0 / 360");
    EXPECT_FALSE(panel->m_buttons->ActiveSelf());
    EXPECT_FALSE(panel->m_textMore->Owner()->ActiveSelf());

    Frames(10, 0.1);  // one second: counting
    const std::string midway = panel->m_textStars->text;
    EXPECT_NE(midway, "0 / 360");
    EXPECT_NE(midway, std::to_string(total) + " / 360");
    EXPECT_NEAR(UntilButtons(), 1.3, 0.15);  // 2.3 s after entry
    EXPECT_EQ(panel->m_textStars->text, std::to_string(total) + " / 360");
    EXPECT_TRUE(panel->m_textMore->Owner()->ActiveSelf());
    EXPECT_EQ(panel->m_textMore->text, Text("EndingMore"));
    EXPECT_EQ(events.back(), "PlayMusic BGMusic");
    Frames(10, 0.1);
    for (auto* firework : panel->m_fireworks) EXPECT_EQ(firework->PlayCount(), 1);
}

TEST_F(EndingPanelTest, WithMusicOffTheBackgroundMusicOnlyStops) {
    Map()->SetMusicStatus(false);
    End(3, 3);
    UntilButtons();
    EXPECT_EQ(events, (std::vector<std::string>{"StopMusic BGMusic"}));
    EXPECT_EQ(panel->m_textMore->text, Text("EndingPerfect"));
}

TEST_F(EndingPanelTest, ItsButtonsLeadToTheLevelsToAReplayAndToTheRanking) {
    struct Case {
        const char* button;
        const char* open;  // the screen on top afterwards
        std::vector<std::string> events;
    };
    for (const Case& c : {Case{"LevelsButton", "LevelPanel", {"PlayEffect Click"}},
                          Case{"RestartButton", "GamePanel", {"PlayEffect Click", "RefreshMap"}}}) {
        SCOPED_TRACE(c.button);
        UI()->PopAndPush("GamePanel");
        End(3, 2);
        UntilButtons();
        events.clear();
        services.clear();
        Tap(Button(c.button));
        Tap(Button(c.button));  // a second tap as it closes changes nothing more
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(services, (std::vector<std::string>{"Hide Banner"}));
        EXPECT_FALSE(UI()->IsOpen("EndingPanel"));
        EXPECT_EQ(UI()->UIContext()->Count(), 1u);
        EXPECT_TRUE(UI()->IsOpen(c.open));
        Frames(15);
        EXPECT_FALSE(panel->Owner()->ActiveSelf());
    }

    UI()->PopAndPush("GamePanel");
    End(3, 2);
    UntilButtons();
    services.clear();
    Tap(Button("GameCenterButton"));
    EXPECT_EQ(services, (std::vector<std::string>{"OpenGameCenter"}));
    EXPECT_TRUE(UI()->IsOpen("EndingPanel"));
}

}  // namespace
}  // namespace screens_test
