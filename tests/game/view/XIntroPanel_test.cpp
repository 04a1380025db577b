// The tutorial: the reveal beside the tip script, the real-time waits, the centre cell and
// the hand-over at the end.
#include "game/view/XIntroPanel.h"

#include <set>

#include "ScreenFixture.h"
#include "engine/scene/Time.h"
#include "game/scene/IntroPanelScene.h"
#include "game/scene/StartPanelScene.h"
#include "game/ui/XHande.h"
#include "game/view/XItem.h"
#include "game/view/XStartPanel.h"

namespace screens_test {
namespace {

// Frames of a quarter second add up exactly, so "more than 3 s" is decided without rounding.
constexpr double kFrame = 0.25;
// Below the board and the counter: nothing but the map area is there.
constexpr engine::Vec2 kEmptySpot{-400, -850};

class IntroPanelTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        game = AddStubScreen("GamePanel");
        start = BuildStartPanel(canvas);
        intro = BuildIntroPanel(canvas);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        ScreenFixture::TearDown();
    }
    // A first run: the game opens on the tutorial.
    void FirstRun() { StartGame({game, start, intro}); }

    [[nodiscard]] std::string Tip() const {
        return intro->m_tips->ActiveSelf() ? intro->m_tipLabel->text : std::string();
    }
    [[nodiscard]] bool HandShown() const { return intro->m_handle->Owner()->ActiveSelf(); }
    [[nodiscard]] engine::SceneObject* Cell(int index) const {
        return intro->m_items[static_cast<size_t>(index - 1)]->Owner();
    }
    [[nodiscard]] std::set<int> Turning() const {
        std::set<int> out;
        for (int k = 1; k <= 9; ++k) {
            if (intro->m_items[static_cast<size_t>(k - 1)]->RoutineCount() > 0) out.insert(k);
        }
        return out;
    }
    // Ticks until the second tip is up (the reveal is over after 9 frames).
    void UntilSecondTip() {
        Frames(10, kFrame);
        Tap(kEmptySpot);
        Frames(1, kFrame);
        ASSERT_EQ(Tip(), Text("Tip2"));
    }

    Corvane::XView* game = nullptr;
    XStartPanel* start = nullptr;
    XIntroPanel* intro = nullptr;
};

TEST_F(IntroPanelTest, TheFirstTipShowsWhileTheCellsOpenOneByOneWithInputOff) {
    FirstRun();
    EXPECT_TRUE(UI()->IsOpen("IntroPanel"));
    EXPECT_EQ(Tip(), Text("Tip1"));
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(engine::Input::Enabled());

    std::vector<int> order;
    auto collect = [&] {
        for (int k = 1; k <= 9; ++k) {
            const bool open = Cell(k)->GetComponent<engine::Animation>()->IsPlaying("Open");
            if (open && std::find(order.begin(), order.end(), k) == order.end()) order.push_back(k);
        }
    };
    collect();
    // 0.05 s of game time between two cells: input comes back after the ninth wait.
    for (int f = 1; f <= 9; ++f) {
        Frames(1, 0.05);
        collect();
        EXPECT_EQ(engine::Input::Enabled(), f == 9) << "frame " << f;
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 6, 9, 8, 7, 4, 5}));
    EXPECT_EQ(Tip(), Text("Tip1"));
}

TEST_F(IntroPanelTest, AnEmptyOrMissingTipHidesTheTipBox) {
    FirstRun();
    for (const engine::Values& args : {engine::Values{}, engine::Values{engine::Value(std::string())}}) {
        XGame::Controller()->SendEvent("UpdateTips", {engine::Value(std::string("Look here"))});
        EXPECT_EQ(Tip(), "Look here");
        XGame::Controller()->SendEvent("UpdateTips", args);
        EXPECT_FALSE(intro->m_tips->ActiveSelf());
    }
}

TEST_F(IntroPanelTest, TheCounterShowsTheRealNumberOfLitCells) {
    FirstRun();
    EXPECT_EQ(Data()->SolidNumber(), 5);
    EXPECT_EQ(intro->m_numberLabel->text, "5");
    UntilSecondTip();
    Tap(Cell(5));
    EXPECT_EQ(Data()->SolidNumber(), 0);
    EXPECT_EQ(intro->m_numberLabel->text, "0");
}

// The waits run on real time: they run out even while the game clock is slowed or stopped.
class IntroPanelClockTest : public IntroPanelTest, public ::testing::WithParamInterface<float> {};

TEST_P(IntroPanelClockTest, TheFirstTipEndsOnTheFirstFrameAfterThreeSecondsOfRealTime) {
    engine::Time::SetTimeScale(GetParam());
    FirstRun();
    Frames(12, kFrame);
    EXPECT_EQ(Tip(), Text("Tip1"));
    EXPECT_FALSE(HandShown());
    Frames(1, kFrame);
    EXPECT_EQ(Tip(), Text("Tip2"));
    EXPECT_TRUE(HandShown());
}

INSTANTIATE_TEST_SUITE_P(TimeScale, IntroPanelClockTest, ::testing::Values(1.0f, 0.5f, 0.0f));

TEST_F(IntroPanelTest, ATapOnTheMapAreaEndsTheFirstTipAtTheNextFrame) {
    FirstRun();
    Frames(10, kFrame);
    // Before the second tip the centre cell takes no taps: this one lands on the map area.
    Tap(Cell(5));
    EXPECT_TRUE(Turning().empty());
    EXPECT_EQ(Tip(), Text("Tip1"));
    Frames(1, kFrame);
    EXPECT_EQ(Tip(), Text("Tip2"));
    EXPECT_EQ(Data()->SolidNumber(), 5);
}

TEST_F(IntroPanelTest, TheHandPointsAtTheCentreOfTheCentreCellThenBesideTheCounter) {
    FirstRun();
    UntilSecondTip();
    EXPECT_EQ(intro->m_handle->Owner()->Position(), Cell(5)->Position());
    Tap(Cell(5));
    Frames(1, kFrame);
    EXPECT_EQ(Tip(), Text("Tip3"));
    const engine::Vec3 atCounter = intro->m_numberLabel->Owner()->TransformPoint({30, 0, 0});
    EXPECT_EQ(intro->m_handle->Owner()->Position(), atCounter);
    EXPECT_TRUE(HandShown());
}

TEST_F(IntroPanelTest, TheCentreTapFlipsTheCrossOfFiveOnceOnly) {
    FirstRun();
    UntilSecondTip();
    events.clear();
    Tap(Cell(5));
    EXPECT_EQ(Turning(), (std::set<int>{2, 4, 5, 6, 8}));
    EXPECT_EQ(events, (std::vector<std::string>{"PlayEffect Click"}));
    // A second tap, even in the same frame, changes nothing.
    const int steps = Map()->StepCount();
    Tap(Cell(5));
    Frames(1, kFrame);
    Tap(Cell(5));
    EXPECT_EQ(Map()->StepCount(), steps);
    EXPECT_EQ(Data()->SolidNumber(), 0);
    EXPECT_EQ(intro->m_numberLabel->text, "0");
}

TEST_F(IntroPanelTest, TheThirdTipEndsOnTheFirstFrameAfterFiveSecondsAndOpensTheGame) {
    FirstRun();
    UntilSecondTip();
    // A tap on the map area during the second tip does not count for the third.
    Tap(kEmptySpot);
    Tap(Cell(5));
    Frames(1, kFrame);
    ASSERT_EQ(Tip(), Text("Tip3"));
    Frames(20, kFrame);
    EXPECT_TRUE(UI()->IsOpen("IntroPanel"));
    EXPECT_FALSE(Map()->IsIntro());
    Frames(1, kFrame);
    EXPECT_FALSE(UI()->IsOpen("IntroPanel"));
    EXPECT_TRUE(UI()->IsOpen("GamePanel"));
    EXPECT_TRUE(Map()->IsIntro());
    EXPECT_EQ(engine::Preferences::GetInt("IsIntro"), 1);
    // Back on the first regular level.
    EXPECT_EQ(Map()->LevelId(), 1);
    Frames(2, kFrame);
    EXPECT_FALSE(intro->Owner()->ActiveSelf());
}

TEST_F(IntroPanelTest, ATapOnTheMapAreaDuringTheThirdTipEndsIt) {
    FirstRun();
    UntilSecondTip();
    Tap(Cell(5));
    Frames(2, kFrame);
    Tap(kEmptySpot);
    Frames(1, kFrame);
    EXPECT_TRUE(UI()->IsOpen("GamePanel"));
}

TEST_F(IntroPanelTest, AReplayFromTheStartScreenEndsOnTheStartScreenAndStartsAfresh) {
    engine::Preferences::SetInt("IsIntro", 1);
    StartGame({game, start, intro});
    ASSERT_TRUE(UI()->IsOpen("GamePanel"));
    UI()->PopAndPush("StartPanel");
    Frames(2, kFrame);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Tap(start->Owner()->FindChild("TutorialButton"));
        ASSERT_TRUE(UI()->IsOpen("IntroPanel"));
        EXPECT_EQ(intro->m_numberLabel->text, "5");
        EXPECT_EQ(Tip(), Text("Tip1"));
        EXPECT_FALSE(HandShown());
        UntilSecondTip();
        Tap(Cell(5));
        Frames(1, kFrame);
        Tap(kEmptySpot);
        Frames(1, kFrame);
        EXPECT_TRUE(UI()->IsOpen("StartPanel"));
        EXPECT_FALSE(UI()->IsOpen("IntroPanel"));
        Frames(2, kFrame);
    }
}

}  // namespace
}  // namespace screens_test
