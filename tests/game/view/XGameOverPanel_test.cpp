// The game-over screen: what it shows, the star timeline, music, advertisements, buttons.
#include "game/view/XGameOverPanel.h"

#include <cmath>
#include <optional>

#include "ScreenFixture.h"
#include "engine/scene/Time.h"
#include "game/scene/GameOverPanelScene.h"

namespace screens_test {
namespace {

// Opens the game-over screen over a stub board and checks its labels, its star sequence and the
// calls it makes for sound, advertisements and navigation. A test sets the result with Clear,
// which pushes the screen, then moves time on with RunSequence in steps of 0.1 s and compares what
// was seen or logged. The buttons stay hidden until the stars have landed, so a test that taps one
// to leave must first run the sequence to its end.
constexpr double kFrame = 0.1;

class GameOverPanelTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // A returning player: the game opens on the board.
        engine::Preferences::SetInt("IsIntro", 1);
        // The board is a stub, so the tests see which event a button sends without a real board
        // acting on it.
        Corvane::XView* game = AddStubScreen("GamePanel");
        panel = BuildGameOverPanel(canvas);
        StartGame({game, panel});
    }

    // The level just cleared, as the board leaves it before it opens this screen.
    void Clear(int levelId, int steps, int stars) {
        // The result goes into the model before the push, because the screen fills its labels and
        // plans its stars on entry. Emptying both logs just before it leaves them holding what the
        // entry itself caused.
        Map()->SetLevelId(levelId);
        Map()->SetStepCount(steps);
        Map()->SetStar(stars);
        events.clear();
        services.clear();
        UI()->Push("GameOverPanel");
    }

    engine::SceneObject* Button(const char* name) const { return panel->m_buttons->FindChild(name); }

    XGameOverPanel* panel = nullptr;
};

// Times since entry (frames of 0.1 s) at which each star starts to fly and bursts, and the
// buttons appear.
struct Timeline {
    std::vector<double> flights, bursts;
    // Stays empty if the buttons were not seen within the time run.
    std::optional<double> buttons;
};

// Looks at the screen after each tick and notes the first frame in which something is seen, so
// times are exact to one frame. Times are listed as they occur, without saying which star they
// belong to.
Timeline RunSequence(XGameOverPanel* panel, double seconds) {
    Timeline t;
    const double start = engine::Time::Now();
    std::vector<bool> flying(3, false), burst(3, false);
    // Rounds because a quotient such as 0.3 / 0.1 falls just under 3 in floating point, and a
    // plain cast would drop a frame.
    for (int f = 0; f < static_cast<int>(std::lround(seconds / kFrame)); ++f) {
        engine::Scene::Tick(kFrame);
        const double now = engine::Time::Now() - start;
        for (size_t i = 0; i < 3; ++i) {
            engine::SceneObject* star = panel->m_stars[i];
            // Looked up anew in each frame, since a star has no tween until it is to fly and an
            // unearned one gets none.
            auto* tween = star->GetComponent<engine::PathTween>();
            if (!flying[i] && tween != nullptr && tween->IsRunning()) {
                flying[i] = true;
                t.flights.push_back(now);
            }
            // A play count, unlike a playing flag, still shows a burst that was over before the
            // frame was looked at.
            if (!burst[i] && star->GetComponent<engine::ParticleEffect>()->PlayCount() > 0) {
                burst[i] = true;
                t.bursts.push_back(now);
            }
        }
        if (!t.buttons && panel->m_buttons->ActiveSelf()) t.buttons = now;
    }
    return t;
}

// The sizes are compared first, so a missing or extra star stops here and the loop cannot read
// past the end. The tolerance absorbs the error of adding up 0.1 s steps.
void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6) << "entry " << i;
}

TEST_F(GameOverPanelTest, EntryFillsTheLabelsHidesTheButtonsAndShowsTheBanner) {
    Clear(3, 9, 2);
    EXPECT_TRUE(panel->Owner()->ActiveSelf());
    EXPECT_FALSE(panel->m_buttons->ActiveSelf());
    EXPECT_EQ(panel->m_textStep->text, Text("Step", {engine::Value(9)}));
    // The solver's count for the level, whatever the player's count.
    const int best = Map()->GetBestStepCount(3);
    EXPECT_EQ(panel->m_textBestStep->text, Text("BestStep", {engine::Value(best)}));
    EXPECT_NE(panel->m_textStep->text.find("9"), std::string::npos);
    EXPECT_TRUE(panel->m_image->Owner()->GetComponent<engine::Animation>()->IsPlaying());
    // The whole log is compared: level 3 asks for the banner and nothing else.
    EXPECT_EQ(services, (std::vector<std::string>{"Show Banner Top"}));
}

// The record keeps the best: a lesser clear is told that the stars won before stay.
TEST_F(GameOverPanelTest, AClearBelowTheKeptStarsSaysTheyStay) {
    struct Case {
        int kept;  // 0: never cleared before
        int now;
        bool said;
    };
    const Case cases[] = {{0, 1, false}, {3, 1, true}, {2, 1, true}, {2, 2, false}, {1, 3, false}};
    for (const Case& c : cases) {
        // Empties the records so that the stars kept in one case do not reach the next.
        Map()->MapData().SetItems({});
        if (c.kept > 0) Map()->MapData().Add(4, c.kept);
        // The new clear is recorded before the screen opens, after the older one. With 3 kept and
        // 1 now the label names 3; with 2 and 2 it stays empty, since equal stars are no lesser
        // clear.
        Map()->MapData().Add(4, c.now);
        Clear(4, 12, c.now);
        EXPECT_EQ(panel->m_textKept->text,
                  c.said ? Text("StarsKept", {engine::Value(c.kept)}) : std::string())
            << c.kept << " kept, " << c.now << " now";
        UI()->Pop();
        for (int f = 0; f < 5; ++f) engine::Scene::Tick(kFrame);
    }
}

TEST_F(GameOverPanelTest, OneStarFliesAloneAndTheButtonsFollowAt2_7Seconds) {
    Clear(2, 30, 1);
    // Until its flight a star is out of sight: a screen taller than the game's own shape
    // would show it waiting above the card.
    for (engine::SceneObject* star : panel->m_stars) EXPECT_FALSE(star->ActiveSelf());
    const Timeline t = RunSequence(panel, 4.0);
    EXPECT_TRUE(panel->m_stars[0]->ActiveSelf());
    // The burst comes 0.9 s after the star leaves, and the buttons 0.2 s after the last burst.
    ExpectTimes(t.flights, {1.6});
    ExpectTimes(t.bursts, {2.5});
    ASSERT_TRUE(t.buttons);
    EXPECT_NEAR(*t.buttons, 2.7, 1e-6);
    // The stars not earned stay where they were authored, off the screen.
    EXPECT_EQ(panel->m_stars[1]->GetComponent<engine::PathTween>(), nullptr);
    EXPECT_EQ(panel->m_stars[2]->GetComponent<engine::PathTween>(), nullptr);
    EXPECT_FALSE(panel->m_stars[1]->ActiveSelf());
    EXPECT_FALSE(panel->m_stars[2]->ActiveSelf());
}

TEST_F(GameOverPanelTest, ThreeStarsLeaveEveryThreeTenthsAndBurstAsTheyLand) {
    // The end point of the third star's path, read from the path table so that the check follows
    // the authored data.
    const engine::Vec3 slot = engine::TweenPaths::Find("path3")->back();
    Clear(2, 1, 3);
    const Timeline t = RunSequence(panel, 4.0);
    ExpectTimes(t.flights, {1.6, 1.9, 2.2});
    ExpectTimes(t.bursts, {2.5, 2.8, 3.1});
    ASSERT_TRUE(t.buttons);
    // The third star leaves at 1.6 + 2 * 0.3 = 2.2 s and lands at 3.1 s, which puts the buttons at
    // 3.3 s.
    EXPECT_NEAR(*t.buttons, 3.3, 1e-6);
    // Each star flew along its own path to its slot.
    const engine::Vec3 at = panel->m_stars[2]->LocalPosition();
    EXPECT_NEAR(at.x, slot.x, 0.01);
    EXPECT_NEAR(at.y, slot.y, 0.01);
}

TEST_F(GameOverPanelTest, ReenteringPutsTheStarsBackAndRunsTheSequenceAfresh) {
    // Taken before the first entry, while the star has not yet been moved.
    const engine::Vec3 authored = panel->m_stars[0]->LocalPosition();
    Clear(2, 1, 3);
    RunSequence(panel, 4.0);
    // Without this the later comparison would prove nothing, as a star that never moved is also at
    // its authored place.
    ASSERT_NE(panel->m_stars[0]->LocalPosition(), authored);
    Tap(Button("RestartButton"));
    Frames(5);

    Clear(2, 1, 1);
    // Checked before any tick, so the entry itself must put the star back.
    EXPECT_EQ(panel->m_stars[0]->LocalPosition(), authored);
    EXPECT_FALSE(panel->m_buttons->ActiveSelf());
    const Timeline t = RunSequence(panel, 3.0);
    EXPECT_TRUE(t.buttons);
}

TEST_F(GameOverPanelTest, MusicSwitchesToTheTuneAndBackOnlyWhileMusicIsOn) {
    struct Case {
        bool music;
        std::vector<std::string> onEntry, atEnd;
    };
    // The background tune is stopped on entry in both cases, but with music off nothing is started
    // in its place or brought back at the end.
    for (const Case& c : {Case{true, {"PlayMusic GameOver", "StopMusic BGMusic"}, {"PlayMusic BGMusic"}},
                          Case{false, {"StopMusic BGMusic"}, {}}}) {
        SCOPED_TRACE(c.music);
        Map()->SetMusicStatus(c.music);
        Clear(2, 1, 2);
        EXPECT_EQ(events, c.onEntry);
        events.clear();
        // Two stars finish at 1.9 + 0.9 + 0.2 = 3.0 s, so the background tune must be back while
        // the screen is still open.
        RunSequence(panel, 3.5);
        EXPECT_EQ(events, c.atEnd);
        Tap(Button("NextButton"));
        Frames(5);
    }
}

TEST_F(GameOverPanelTest, EveryFifthLevelAlsoAsksForAFullScreenAdvertisement) {
    // Levels 4 and 6 stand on either side of the first multiple of five, and 10 and 15 show that
    // the rule repeats.
    for (const int level : {4, 5, 6, 10, 15}) {
        SCOPED_TRACE(level);
        Clear(level, 1, 3);
        const bool fifth = level % 5 == 0;
        EXPECT_EQ(Count(services, "Show FullScreen Center"), fifth ? 1u : 0u);
        RunSequence(panel, 3.5);
        Tap(Button("RestartButton"));
        Frames(5);
    }
}

TEST_F(GameOverPanelTest, TheButtonsSendTheirEventCloseTheScreenAndHideTheBanner) {
    struct Case {
        const char* button;
        const char* event;
    };
    for (const Case& c : {Case{"NextButton", "NextGame"}, Case{"RestartButton", "RefreshMap"}}) {
        SCOPED_TRACE(c.button);
        Clear(2, 4, 2);
        RunSequence(panel, 3.5);
        // Drops what the entry and the sequence logged, so the exact lists below hold just what
        // the tap caused, in order.
        events.clear();
        services.clear();
        Tap(Button(c.button));
        EXPECT_EQ(events, (std::vector<std::string>{"PlayEffect Click", c.event}));
        EXPECT_EQ(services, (std::vector<std::string>{"Hide Banner"}));
        EXPECT_FALSE(UI()->IsOpen("GameOverPanel"));
        // Hidden once its fade has had time to play.
        Frames(15);
        EXPECT_FALSE(panel->Owner()->ActiveSelf());
    }
}

TEST_F(GameOverPanelTest, TheGameCentreButtonOpensTheBoardAndTheScreenStays) {
    Clear(2, 4, 2);
    RunSequence(panel, 3.5);
    services.clear();
    Tap(Button("GameCenterButton"));
    // The exact list also shows that the banner is not hidden, as it is when the screen closes.
    EXPECT_EQ(services, (std::vector<std::string>{"OpenGameCenter"}));
    EXPECT_TRUE(UI()->IsOpen("GameOverPanel"));
}

TEST_F(GameOverPanelTest, TheButtonsCannotBeReachedBeforeTheStarsHaveLanded) {
    Clear(2, 4, 3);
    // At 2.0 s the third star, due to leave at 2.2 s, is still waiting and the buttons are
    // inactive, so the tap must send nothing.
    RunSequence(panel, 2.0);
    Tap(Button("NextButton"));
    EXPECT_TRUE(UI()->IsOpen("GameOverPanel"));
    EXPECT_EQ(Count(events, "NextGame"), 0u);
}

}  // namespace
}  // namespace screens_test
