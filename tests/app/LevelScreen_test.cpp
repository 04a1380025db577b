// The level screen and the ending end to end, through taps, drags and the wheel: what the
// level screen shows of a progress record, which levels it plays and which it refuses, how
// play goes on from there, and the ending that the last level brings.
#include "GameRunFixture.h"

#include "engine/ui/ScrollRect.h"
#include "game/view/XLevelPanel.h"

namespace e2e {
namespace {

class LevelScreen : public GameRunFixture {
protected:
    // A record with these stars for levels 1, 2, ... in order.
    static void WriteStars(const std::vector<int>& stars) {
        XMapData data;
        std::vector<XMapItem> items;
        for (size_t i = 0; i < stars.size(); ++i) items.emplace_back(static_cast<int>(i) + 1, stars[i]);
        data.SetItems(items);
        data.SetHelpCount(4);
        data.SetHelpDate(XModelServices::DayOfMonth());
        WithStorage([&](Corvane::XStorageManager& s) { s.Write(data, "map", true); });
    }
    // From the game screen, by its back button and the start screen's level button.
    void OpenLevelScreen() {
        WaitForBoard();
        Tap("Canvas/GamePanel/Back");
        Require(RunUntil([] { return Ready("StartPanel"); }, 3), "no start screen");
        Tap("Canvas/StartPanel/LevelsButton");
        Require(RunUntil([] { return Ready("LevelPanel", {"StartPanel"}); }, 3), "no level screen");
    }
    static std::string TextOf(engine::SceneObject* o, const std::string& path) {
        engine::SceneObject* part = o != nullptr ? o->FindChild(path) : nullptr;
        Require(part != nullptr, "no " + path);
        return part->GetComponent<engine::Text>()->text;
    }
    static std::string TextAt(const std::string& path) { return TextOf(Find("Canvas"), path); }
    // What a tile shows: its stars earned, and whether it is locked.
    struct Shown {
        int stars;
        bool locked;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    static Shown TileShows(int levelId) {
        engine::SceneObject* tile = LevelTile(levelId);
        Require(tile != nullptr, "no tile for level " + std::to_string(levelId));
        Shown s{0, tile->FindChild("Lock")->ActiveSelf()};
        for (int i = 1; i <= 3; ++i) {
            if (tile->FindChild("Stars")->ActiveSelf() &&
                tile->FindChild("Stars/Star" + std::to_string(i) + "/Earned")->ActiveSelf()) {
                ++s.stars;
            }
        }
        return s;
    }
    static XLevelPanel* Panel() { return Find("Canvas/LevelPanel")->GetComponent<XLevelPanel>(); }
};

TEST_F(LevelScreen, ItShowsTheStarsAndLocksOfTheRecordAndLeadsBackToTheStart) {
    StoreTutorialDone();
    WriteStars({3, 1, 2, 3, 3, 3, 2, 3, 3, 3, 2, 1});  // theme 1 cleared, two levels of theme 2
    Launch();
    OpenLevelScreen();
    // It opens on the level to play next, in the middle of the list.
    {
        engine::SceneObject* next = Find("Canvas/LevelPanel/List/Content/Row2-1/Level13");
        ASSERT_NE(next, nullptr);
        const engine::Rect list = Find("Canvas/LevelPanel/List")->WorldRect();
        EXPECT_NEAR(next->Parent()->Position().y, list.y + list.h / 2, 1);
    }
    EXPECT_EQ(TextAt("LevelPanel/Header/Total"), "29 / 360");
    EXPECT_EQ(TextAt("LevelPanel/Footer/Cleared"), "12 of 120 levels cleared");
    struct Case {
        int levelId;
        Shown shown;
    };
    for (const Case& c :
         {Case{1, {3, false}}, Case{2, {1, false}}, Case{3, {2, false}}, Case{12, {1, false}},
          Case{13, {0, false}}, Case{14, {0, true}}, Case{120, {0, true}}, Case{11, {2, false}}}) {
        SCOPED_TRACE(c.levelId);
        EXPECT_EQ(TileShows(c.levelId), c.shown);
    }
    // Grouped by theme, each with its title and its own stars.
    engine::SceneObject* content = Find("Canvas/LevelPanel/List/Content");
    EXPECT_EQ(TextOf(content, "Theme1/Title"), "Dusk");
    EXPECT_EQ(TextOf(content, "Theme1/Stars"), "26 / 30");
    EXPECT_EQ(TextOf(content, "Theme2/Stars"), "3 / 30");
    EXPECT_EQ(TextOf(content, "Theme12/Title"), "Midnight");
    EXPECT_NE(content->FindChild("Row2-1/Level11"), nullptr);
    EXPECT_NE(content->FindChild("Row2-2/Level16"), nullptr);

    Tap("Canvas/LevelPanel/Header/BackButton");
    EXPECT_TRUE(RunUntil([] { return Ready("StartPanel", {"LevelPanel"}); }, 3));
    EXPECT_FALSE(IsOpen("LevelPanel"));
    EXPECT_FALSE(IsOpen("GamePanel"));
}

TEST_F(LevelScreen, ClearedLevelsAndTheNextOnePlayAndNextGoesOnFromThere) {
    StoreTutorialDone();
    WriteStars({2, 3, 3});
    Launch();
    OpenLevelScreen();
    Tap(LevelTile(1), "level 1");
    WaitForBoard();
    EXPECT_FALSE(IsOpen("LevelPanel"));
    EXPECT_EQ(Map()->LevelId(), 1);
    EXPECT_EQ(Find("Canvas/GamePanel/Level")->GetComponent<engine::Text>()->text, "1");
    ClearLevel();  // the solver's way: three stars now
    TapNext();
    EXPECT_EQ(Map()->LevelId(), 2);

    OpenLevelScreen();
    EXPECT_EQ(TileShows(1), (Shown{3, false}));
    Tap(LevelTile(4), "level 4");  // the next level
    WaitForBoard();
    EXPECT_EQ(Map()->LevelId(), 4);
    ClearLevel();
    TapNext();
    EXPECT_EQ(Map()->LevelId(), 5);
    ASSERT_TRUE(ReadProgress().has_value());
    EXPECT_EQ(ReadProgress()->LastLevelId(), 4);

    // The start screen's own button goes on with the level being played.
    Tap("Canvas/GamePanel/Back");
    Require(RunUntil([] { return Ready("StartPanel"); }, 3), "no start screen");
    Tap("Canvas/StartPanel/StartButton");
    WaitForBoard();
    EXPECT_EQ(Map()->LevelId(), 5);
}

TEST_F(LevelScreen, ALockedLevelIsRefusedAndADragScrollsWithoutPlaying) {
    StoreTutorialDone();
    WriteStars({3, 3});
    Launch();
    OpenLevelScreen();
    const int before = Map()->LevelId();
    Tap(LevelTile(7), "level 7");
    Run(0.5);
    EXPECT_TRUE(Ready("LevelPanel"));
    EXPECT_EQ(Map()->LevelId(), before);
    EXPECT_EQ(TextAt("LevelPanel/Footer/Cleared"), "Levels open in order: level 3 is next");
    Run(2.0);
    EXPECT_EQ(TextAt("LevelPanel/Footer/Cleared"), "2 of 120 levels cleared");

    // A swipe that starts on an open level scrolls the list and plays nothing.
    engine::SceneObject* tile = LevelTile(1);
    auto* scroll = Find("Canvas/LevelPanel/List")->GetComponent<engine::ScrollRect>();
    const float offset = scroll->Offset();
    const engine::Vec2 from = engine::Input::CanvasPoint(*tile);
    engine::Input::Drag(from, {from.x, from.y + 500}, 10);
    Run(0.5);
    EXPECT_GT(scroll->Offset(), offset);
    EXPECT_TRUE(Ready("LevelPanel"));
    EXPECT_EQ(Map()->LevelId(), before);
    // Down at the far end of the list, the last theme shows.
    for (int i = 0; i < 60; ++i) engine::Input::Wheel(engine::Input::CanvasPoint(*scroll->Owner()), -1);
    EXPECT_FLOAT_EQ(scroll->Offset(), scroll->MaxOffset());
    EXPECT_NE(Find("Canvas/LevelPanel/List/Content/Row12-2/Level120"), nullptr);
    EXPECT_EQ(Find("Canvas/LevelPanel/List/Content/Row1-1"), nullptr) << "rows out of view are hidden";
}

TEST_F(LevelScreen, TheLastLevelEndsTheGameAndTheEndingLeadsToTheLevels) {
    StoreTutorialDone();
    std::vector<int> stars(119, 3);
    stars[4] = 1;  // level 5, one star: two still to win there
    WriteStars(stars);
    Launch();
    WaitForBoard();
    EXPECT_EQ(Map()->LevelId(), 120);
    ClearLastLevel();
    EXPECT_FALSE(IsOpen("GameOverPanel"));
    EXPECT_EQ(Find("Canvas/GameOverPanel"), nullptr);
    EXPECT_EQ(TextAt("EndingPanel/Card/Ribbon/Title"), "All Clear!");
    EXPECT_EQ(TextAt("EndingPanel/Card/Levels"), "Every light of all 120 levels is out.");
    EXPECT_EQ(TextAt("EndingPanel/Card/Stars"), std::to_string(118 * 3 + 1 + Map()->Star()) + " / 360");
    EXPECT_EQ(TextAt("EndingPanel/Card/More"), "Replay any level to win more stars.");
    EXPECT_EQ(Find("Canvas/EndingPanel/Card/Buttons/NextButton"), nullptr);
    ASSERT_TRUE(ReadProgress().has_value());
    EXPECT_EQ(ReadProgress()->LastLevelId(), 120);

    Tap("Canvas/EndingPanel/Card/Buttons/LevelsButton");
    Require(RunUntil([] { return Ready("LevelPanel", {"EndingPanel", "GamePanel"}); }, 3), "no level screen");
    EXPECT_FALSE(IsOpen("GamePanel"));
    EXPECT_FALSE(IsOpen("EndingPanel"));
    EXPECT_EQ(TextAt("LevelPanel/Footer/Cleared"), "120 of 120 levels cleared");
    EXPECT_EQ(TileShows(5), (Shown{1, false}));
    EXPECT_EQ(TileShows(120).locked, false);
    // A better try at level 5; with every level cleared, "Next" leads to the last level,
    // as it does from any level then.
    Tap(LevelTile(5), "level 5");
    ClearLevel();
    EXPECT_EQ(Map()->Star(), 3);
    EXPECT_EQ(Map()->MapData().GetItemByLevelId(5)->Star(), 3);
    TapNext();
    EXPECT_EQ(Map()->LevelId(), 120);
}

TEST_F(LevelScreen, EveryStarWonIsSaidSoAtTheEnd) {
    StoreTutorialDone();
    WriteStars(std::vector<int>(119, 3));
    Launch();
    ClearLastLevel();  // the solver's way: three stars
    EXPECT_EQ(TextAt("EndingPanel/Card/Stars"), "360 / 360");
    EXPECT_EQ(TextAt("EndingPanel/Card/More"), "Every star is yours. Brilliant!");
}

}  // namespace
}  // namespace e2e
