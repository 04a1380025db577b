// The level screen's words on what a board hides, and a locked tile answering where it is
// tapped.
#include "game/view/XLevelPanel.h"

#include "ScreenFixture.h"
#include "game/scene/LevelPanelScene.h"

namespace screens_test {
namespace {

// Runs a game whose first 63 levels are recorded before the level screen opens, so 64 is the next
// level to clear and 67 is still locked.
class LevelPanelTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::Preferences::SetInt("IsIntro", 1);
        Corvane::XView* game = AddStubScreen("GamePanel");
        Corvane::XView* start = AddStubScreen("StartPanel");
        panel = BuildLevelPanel(canvas);
        StartGame({game, start, panel});
        // Cleared up to level 63: the 9 x 9 boards come next.
        for (int id = 1; id <= 63; ++id) Map()->MapData().Add(id, 2);
        UI()->PopAndPush("LevelPanel");
        Frames(2, 0.1);
    }
    static std::string Badge(engine::SceneObject* tile) {
        return tile->FindChild("Answers")->GetComponent<engine::Text>()->text;
    }
    XLevelPanel* panel = nullptr;
};

TEST_F(LevelPanelTest, TilesAndTheFooterSayWhatABoardHides) {
    EXPECT_EQ(Badge(panel->Tile(1)), "");
    EXPECT_EQ(Badge(panel->Tile(64)), "×256");
    EXPECT_EQ(Badge(panel->Tile(9)), "×16");
    ASSERT_NE(panel->AnswersOf(64), nullptr);
    const int shortest = panel->AnswersOf(64)->ShortestSteps();
    EXPECT_EQ(shortest, 9);
    // A substring search leaves open what else the footer says; on failure the whole text is
    // printed.
    EXPECT_NE(panel->m_clearedText->text.find("Level 64: 256 answers · shortest 9"), std::string::npos)
        << panel->m_clearedText->text;
}

TEST_F(LevelPanelTest, ALockedTileAnswersWhereItIsTapped) {
    engine::SceneObject* tile = panel->Tile(67);
    // The handler is called directly, without a tap. The word must name level 64, the first one
    // not yet cleared, and not the 67 that was asked for.
    panel->OnLevel(67);
    engine::SceneObject* word = panel->m_lockedWord;
    ASSERT_TRUE(word->ActiveSelf());
    EXPECT_EQ(word->FindChild("Text")->GetComponent<engine::Text>()->text,
              Text("LevelLocked", {engine::Value(64)}));
    // Just above the tile, reaching over it.
    const engine::Rect at = tile->WorldRect();
    const engine::Rect over = word->WorldRect();
    // With y growing upward, the word's lower edge must lie between 20 below and 40 above the
    // tile's top edge: for a top edge at 500, between 480 and 540. The two x checks ask only that
    // the word spans the tile's centre line.
    EXPECT_GT(over.y, at.y + at.h - 20);
    EXPECT_LT(over.y, at.y + at.h + 40);
    EXPECT_LT(over.x, at.x + at.w / 2);
    EXPECT_GT(over.x + over.w, at.x + at.w / 2);
    EXPECT_TRUE(tile->FindChild("Lock")->GetComponent<engine::Animation>()->IsPlaying("Jolt"));
    EXPECT_TRUE(UI()->IsOpen("LevelPanel"));
    // 25 frames of 0.1 s make 2.5 s, by which time the word must have hidden itself.
    Frames(25, 0.1);
    EXPECT_FALSE(word->ActiveSelf());
}

}  // namespace
}  // namespace screens_test
