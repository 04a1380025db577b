// The tutorial, end to end: the first run plays it and goes on to the game; the start
// screen replays it and gets the player back to the start screen.
#include "GameRunFixture.h"

namespace e2e {
namespace {

using Tutorial = GameRunFixture;

TEST_F(Tutorial, TheFirstRunPlaysItThenTheGameAndRemembersIt) {
    Launch();
    EXPECT_TRUE(IsOpen("IntroPanel"));
    EXPECT_FALSE(IsOpen("GamePanel"));
    PlayTutorial();

    EXPECT_TRUE(IsOpen("GamePanel"));
    EXPECT_FALSE(IsOpen("IntroPanel"));
    WaitForBoard();
    EXPECT_EQ(Map()->LevelId(), 1);
    EXPECT_EQ(Find("Canvas/GamePanel/Level")->GetComponent<engine::Text>()->text, "1");
    // The tutorial is no cleared level: nothing saved of it.
    EXPECT_FALSE(std::filesystem::exists(ProgressPath()));

    // Stored on disk at once, not at exit: what the file holds now is what a crash leaves.
    EXPECT_FALSE(engine::Preferences::Dirty());
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt("IsIntro"), 1);

    // The next run goes straight to the game.
    Restart();
    EXPECT_TRUE(IsOpen("GamePanel"));
    EXPECT_FALSE(IsOpen("IntroPanel"));
    EXPECT_EQ(Map()->LevelId(), 1);
}

TEST_F(Tutorial, ReplayedFromTheStartScreenItEndsThere) {
    StoreTutorialDone();
    WriteProgress(2);
    Launch();
    WaitForBoard();
    EXPECT_EQ(Map()->LevelId(), 3);

    Tap("Canvas/GamePanel/Back");
    Require(RunUntil([] { return Ready("StartPanel"); }, 3), "no start screen");
    EXPECT_FALSE(IsOpen("GamePanel"));
    Tap("Canvas/StartPanel/TutorialButton");
    EXPECT_TRUE(IsOpen("IntroPanel"));
    EXPECT_FALSE(IsOpen("StartPanel"));
    PlayTutorial();

    EXPECT_TRUE(RunUntil([] { return Ready("StartPanel"); }, 3));
    EXPECT_FALSE(IsOpen("GamePanel"));
    EXPECT_FALSE(IsOpen("IntroPanel"));
    // The replay leaves the progress as it was: play resumes at the next level.
    Tap("Canvas/StartPanel/StartButton");
    WaitForBoard();
    EXPECT_EQ(Map()->LevelId(), 3);
    EXPECT_EQ(Find("Canvas/GamePanel/Level")->GetComponent<engine::Text>()->text, "3");
    ASSERT_TRUE(ReadProgress().has_value());
    EXPECT_EQ(ReadProgress()->Items().size(), 2u);
}

}  // namespace
}  // namespace e2e
