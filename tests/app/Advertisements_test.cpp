// When the game asks the advertising service for a full-screen advertisement: every fifth
// restart from the game screen, and on clearing every fifth level. Read from what the
// service's SDK was asked.
#include "GameRunFixture.h"

namespace e2e {
namespace {

using Advertisements = GameRunFixture;

constexpr auto kAsked = AdsSdkEvent::Kind::InterstitialLoadRequested;
constexpr auto kShown = AdsSdkEvent::Kind::InterstitialShown;

TEST_F(Advertisements, EveryFifthRestartAsksForOne) {
    StoreTutorialDone();
    Launch();
    for (int restart = 1; restart <= 10; ++restart) {
        WaitForBoard();
        TapCellOffTheAnswer();
        Run(0.5);
        EXPECT_EQ(Map()->StepCount(), 1);
        Tap("Canvas/GamePanel/Refresh");
        WaitForBoard();
        EXPECT_EQ(Map()->StepCount(), 0) << "restart " << restart;
        EXPECT_EQ(AdsOf(kAsked), static_cast<size_t>(restart / 5)) << "after restart " << restart;
        // Shown once the service has delivered it, a frame later.
        EXPECT_EQ(AdsOf(kShown), static_cast<size_t>(restart / 5)) << "after restart " << restart;
    }
    // Restarts are counted per run.
    Restart();
    for (int restart = 1; restart <= 4; ++restart) {
        WaitForBoard();
        Tap("Canvas/GamePanel/Refresh");
    }
    WaitForBoard();
    EXPECT_EQ(AdsOf(kAsked), 0u);
}

TEST_F(Advertisements, RestartsFromTheGameOverScreenAreNotCounted) {
    StoreTutorialDone();
    WriteProgress(2);
    Launch();
    for (int replay = 1; replay <= 5; ++replay) {
        ClearLevel();
        Tap("RestartButton");
        WaitForBoard();
        EXPECT_EQ(Map()->LevelId(), 3);
    }
    EXPECT_EQ(AdsOf(kAsked), 0u);
    for (int restart = 1; restart <= 5; ++restart) {
        WaitForBoard();
        Tap("Canvas/GamePanel/Refresh");
        WaitForBoard();
        EXPECT_EQ(AdsOf(kAsked), restart == 5 ? 1u : 0u) << "after restart " << restart;
    }
}

TEST_F(Advertisements, ClearingTheFifthLevelAsksForOne) {
    StoreTutorialDone();
    WriteProgress(3);
    Launch();
    EXPECT_EQ(Map()->LevelId(), 4);

    ClearLevel();
    EXPECT_EQ(AdsOf(kAsked), 0u);
    EXPECT_EQ(AdsOf(AdsSdkEvent::Kind::BannerLoadRequested), 1u);
    TapNext();
    EXPECT_EQ(Map()->LevelId(), 5);

    ClearLevel();
    EXPECT_EQ(AdsOf(kAsked), 1u);
    EXPECT_EQ(AdsOf(kShown), 1u);
    TapNext();
    EXPECT_EQ(Map()->LevelId(), 6);

    ClearLevel();
    EXPECT_EQ(AdsOf(kAsked), 1u);
    EXPECT_EQ(AdsOf(AdsSdkEvent::Kind::BannerLoadRequested), 3u);
}

}  // namespace
}  // namespace e2e
