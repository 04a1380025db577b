// The cell's flip frame by frame, and a reset in the middle of one.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/ui/Widgets.h"

namespace board_test {
namespace {

// Follows single cells of level 1 through their animations, mostly with steps of 0.06 s, short
// enough to sample a flip several times on each side of its midpoint. Taps start flips through the
// whole game, while Init, PlayOpen and PlayTip are called on the cell directly. The angle,
// picture, scale and opacity are read from the scene object, and RoutineCount tells how many flips
// are still running.
class XItemTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        UseLevels(DefaultLevels());
        StartGame();
    }
    static std::string Picture(XItem* item) {
        auto sprite = item->Owner()->GetComponent<engine::Image>()->sprite;
        return sprite ? sprite->path : std::string();
    }
};

TEST_F(XItemTest, FlipTurnsEdgeOnChangesPictureOnceAndTurnsBack) {
    XItem* cell = map->GetItemByIndex(1);  // lit at the start of level 1
    ASSERT_EQ(cell->m_timeDelta, 0.2f);
    EXPECT_EQ(Picture(cell), "t1/2");
    Tap(1);
    // The first sample is taken before any frame has run, so entry i is the state after i frames.
    std::vector<engine::Vec3> angles{cell->Owner()->LocalEulerAngles()};
    std::vector<std::string> pictures{Picture(cell)};
    for (int i = 0; i < 8; ++i) {
        Frames(1, 0.06);
        angles.push_back(cell->Owner()->LocalEulerAngles());
        pictures.push_back(Picture(cell));
    }
    // A quarter turn in 0.2 s is 27 degrees per 0.06 s step. The step after 81 would pass 90, so
    // the cell jumps to -90 and changes its picture there, then turns on and stops at 0 instead of
    // overshooting to 18.
    const float ys[] = {0, 27, 54, 81, -90, -63, -36, -9, 0};
    const float zs[] = {1, 1, 1, 1, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < angles.size(); ++i) {
        EXPECT_NEAR(angles[i].y, ys[i], 1e-3) << "frame " << i;
        EXPECT_EQ(angles[i].z, zs[i]) << "frame " << i;
        EXPECT_EQ(pictures[i], i < 4 ? "t1/2" : "t1/3") << "frame " << i;
    }
    EXPECT_EQ(cell->RoutineCount(), 0);
}

TEST_F(XItemTest, ResetDuringAFlipStopsItWhereItIsInvisible) {
    XItem* cell = map->GetItemByIndex(1);
    Tap(1);
    Frames(2, 0.06);
    // Two steps in, at 54 degrees, the flip has not reached its picture change; the reset itself
    // must bring the new picture.
    cell->Init();
    Frames(5, 0.06);
    // Five more steps leave the angle alone, so the flip really was stopped and not merely hidden.
    EXPECT_NEAR(cell->Owner()->LocalEulerAngles().y, 54, 1e-3);
    EXPECT_EQ(Picture(cell), "t1/3");
    EXPECT_EQ(cell->Owner()->GetComponent<engine::Image>()->color.a, 0);
    // The next opening has to undo the tilt and the transparency the reset left behind.
    cell->PlayOpen();
    Frames(30);
    EXPECT_EQ(cell->Owner()->LocalEulerAngles(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(cell->Owner()->GetComponent<engine::Image>()->color.a, 1);
    EXPECT_EQ(cell->Owner()->LocalScale(), engine::Vec3::One());
}

TEST_F(XItemTest, TwoQuickClicksOverlapAndEndSquareOnTheFinalPicture) {
    XItem* cell = map->GetItemByIndex(1);
    Tap(1);
    Frames(1, 0.06);
    Tap(1);
    // The second click does not wait for the first flip or replace it; both run side by side.
    EXPECT_EQ(cell->RoutineCount(), 2);
    Frames(20, 0.06);
    EXPECT_EQ(cell->Owner()->LocalEulerAngles(), (engine::Vec3{0, 0, 0}));
    // Two flips cancel out, so the cell ends lit as it began, though both clicks count as steps.
    EXPECT_EQ(Picture(cell), "t1/2");
    EXPECT_EQ(ModelMap()->StepCount(), 2);
}

TEST_F(XItemTest, TheTipMarkerEndsAtNormalSizeAndOpacity) {
    XItem* cell = map->GetItemByIndex(5);
    cell->PlayTip();
    Frames(10);
    // Shows the marker at work midway; otherwise the checks below would pass without any
    // animation.
    EXPECT_NE(cell->Owner()->LocalScale(), engine::Vec3::One());
    Frames(40);
    EXPECT_EQ(cell->Owner()->LocalScale(), engine::Vec3::One());
    EXPECT_EQ(cell->Owner()->GetComponent<engine::Image>()->color.a, 1);
}

}  // namespace
}  // namespace board_test
