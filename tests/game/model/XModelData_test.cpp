/*
 * Checks the board in play. The map model holds the catalogue and the current level id, InitData
 * copies that level's start pattern into a working list of lit cells, and ClickMap switches cells
 * in that list and counts a step in the map model. Cells are numbered from 1 along the rows, so a
 * click at (row, column) hits row * width + column + 1. The reveal order and the cell pictures are
 * checked on the same models.
 */
#include "game/model/XModelData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ModelFixture.h"
#include "engine/core/Errors.h"
#include "engine/files/FileIO.h"
#include "game/model/XGameClick.h"

namespace {

class XModelDataTest : public testing_support::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        StartModels();
    }
    // Loads a one-level catalogue (after the tutorial) and plays it with `lit` lit.
    void Board(int col, int row, std::vector<int> lit = {}) {
        // Lit as one click on cell 1 leaves it: a board that can be cleared.
        std::string start = "1";
        // Cell 1 has a right neighbour only with a second column and one below only with a second
        // row. A board of 7 x 4 starts as 1,2,8.
        if (col > 1) start += ",2";
        if (row > 1) start += "," + std::to_string(col + 1);
        Map().LoadMapText("0;3,3;2,4,5,6,8\nx;" + std::to_string(col) + "," + std::to_string(row) + ";" +
                          start + "\n");
        // Id 0 is the first line, the tutorial, so the board under test is id 1.
        Map().SetLevelId(1);
        Data().InitData();
        // Has to follow InitData, which would overwrite these cells with the start pattern.
        Data().SetMaps(std::move(lit));
    }
};

TEST_F(XModelDataTest, CentreClickSwitchesFiveCellsAndCountsSteps) {
    Board(3, 3);
    Map().SetStepCount(0);
    // The clicked cell comes first, then its neighbours clockwise from the one above: 2, 6, 8, 4.
    EXPECT_EQ(Data().ClickMap(1, 1), (std::vector<int>{5, 2, 6, 8, 4}));
    EXPECT_EQ(Data().Maps(), (std::vector<int>{5, 2, 6, 8, 4}));
    // The result lists the cells switched, not the cells lit, so the second click gives the same
    // five although it turns them all off.
    EXPECT_EQ(Data().ClickMap(1, 1), (std::vector<int>{5, 2, 6, 8, 4}));
    EXPECT_TRUE(Data().Maps().empty());
    EXPECT_TRUE(Data().IsGameOver());
    EXPECT_EQ(Data().SolidNumber(), 0);
    EXPECT_EQ(Map().StepCount(), 2);
}

TEST_F(XModelDataTest, CornersAndEdgesSwitchOnlyCellsOnTheBoard) {
    Board(3, 3);
    EXPECT_EQ(Data().ClickMap(0, 0), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(Data().ClickMap(2, 2), (std::vector<int>{9, 6, 8}));
    Board(3, 2);  // 3 wide, 2 high
    // Row 0, column 2 is cell 3. Below it is 3 + 3 = 6 and to its left 2. Swapped arguments would
    // show on this board, as it is not square.
    EXPECT_EQ(Data().ClickMap(0, 2), (std::vector<int>{3, 6, 2}));
}

TEST_F(XModelDataTest, SwitchedOffCellsLeaveTheirPlaceAndNewOnesAreAppended) {
    Board(3, 3, {2, 5, 7});
    Data().ClickMap(1, 1);
    // From 2, 5, 7 the click takes out 5 and 2, leaving 7, and then adds 6, 8 and 4 in the order
    // of switching.
    EXPECT_EQ(Data().Maps(), (std::vector<int>{7, 6, 8, 4}));
    EXPECT_TRUE(Data().IsItemOpen(2, 0));   // cell 7
    EXPECT_FALSE(Data().IsItemOpen(0, 1));  // cell 2
    EXPECT_EQ(Data().SolidNumber(), 4);
}

TEST_F(XModelDataTest, InitDataCopiesTheStartPattern) {
    Map().LoadMapText("0;3,3;2,4,5,6,8\nx;3,3;9,1,5\n");
    Map().SetLevelId(1);
    Data().InitData();
    EXPECT_EQ(Data().Maps(), (std::vector<int>{9, 1, 5}));
    Data().ClickMap(0, 0);
    // The click worked on the copy. If it reached the catalogue, a restart would begin from a
    // half-played board.
    EXPECT_EQ(Map().GetLevel(1)->MapStatus(), (std::vector<int>{9, 1, 5}));
    EXPECT_EQ(Data().Info(), Map().GetLevel(1));
    // An id outside the catalogue fails and keeps the board.
    Map().SetLevelId(2);
    EXPECT_THROW(Data().InitData(), engine::AssertionError);
    EXPECT_EQ(Data().Info(), Map().GetLevel(1));
}

TEST_F(XModelDataTest, BoardOperationsNeedABoard) {
    EXPECT_THROW((void)Data().Maps(), engine::NullReferenceError);
    EXPECT_THROW((void)Data().ClickMap(0, 0), engine::NullReferenceError);
    // A size of 0 means "take it from the level", so this call needs a board, while the one below
    // gives both sizes and works without.
    EXPECT_THROW((void)Data().GetStartList(0, 3), engine::NullReferenceError);
    EXPECT_EQ(Data().GetStartList(2, 2), (std::vector<int>{1, 2, 4, 3}));
}

struct SpiralCase {
    int row;
    int col;
    std::vector<int> order;
};

TEST_F(XModelDataTest, RevealOrderIsAClockwiseSpiral) {
    // Rows come first here. For 3 rows of 4: along the top 1 to 4, down 8 and 12, back 11, 10, 9,
    // up to 5, then inwards 6 and 7.
    const SpiralCase cases[] = {
        {3, 3, {1, 2, 3, 6, 9, 8, 7, 4, 5}},
        {3, 4, {1, 2, 3, 4, 8, 12, 11, 10, 9, 5, 6, 7}},
        {2, 2, {1, 2, 4, 3}},
        {1, 5, {1, 2, 3, 4, 5}},
        {5, 1, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Data().GetStartList(c.row, c.col), c.order) << c.row << "x" << c.col;
    // Every board lists each cell once; 0 takes the current level's size.
    Board(7, 4);
    const auto all = Data().GetStartList(0, 0);
    // 7 x 4 = 28 different cells. Together with the list's own length this rules out both gaps and
    // repeats.
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), 28u);
    EXPECT_EQ(all.size(), 28u);
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            const auto order = Data().GetStartList(r, c);
            ASSERT_EQ(std::set<int>(order.begin(), order.end()).size(), static_cast<size_t>(r * c));
        }
    }
}

TEST_F(XModelDataTest, PictureSetFollowsTheTheme) {
    // Ten levels share a set: 10 is still in t1 and 11 starts t2. The tutorial, level 0, takes the
    // first set.
    const std::pair<int, const char*> cases[] = {{0, "t1"},  {1, "t1"},  {10, "t1"},  {11, "t2"},
                                                 {20, "t2"}, {21, "t3"}, {120, "t12"}};
    for (const auto& [level, set] : cases) {
        Map().SetLevelId(level);
        EXPECT_EQ(Data().MapImageLevel(), set) << level;
    }
}

TEST_F(XModelDataTest, CellPicturesAreTheLitAndUnlitOnesOfTheSet) {
    // Pictures of our own, so the test does not depend on the generated art.
    const std::string assets = DataDir() + "/assets";
    for (const char* set : {"t1", "t2"}) {
        std::filesystem::create_directories(assets + "/" + set);
        for (const char* picture : {"2", "3"}) {
            engine::WriteFileAtomic(assets + "/" + set + "/" + picture + ".png", "x");
        }
    }
    engine::Application::SetAssetsPath(assets);
    // The twelve empty lines are no levels and take no ids, so id 12 is the twelfth "x" line.
    Map().LoadMapText("0;3,3;2,4,5,6,8\n" + std::string(12, '\n') + [] {
        std::string lines;
        for (int i = 1; i <= 12; ++i) lines += "x;3,3;1\n";
        return lines;
    }());
    Map().SetLevelId(12);
    Data().InitData();
    // Cell 1 is lit and gets picture 2. Cell 2 is dark and gets picture 3, the same one the empty
    // sprite uses.
    EXPECT_EQ(Data().LoadItemSprite(0, 0)->texture->path, "t2/2");
    EXPECT_EQ(Data().LoadItemSprite(0, 1)->texture->path, "t2/3");
    EXPECT_EQ(Data().LoadItemEmptySprite()->texture->path, "t2/3");
    Map().SetLevelId(1);
    // No InitData in between: the set follows the map model's current id at once, while the lit
    // cells are still those loaded before.
    EXPECT_EQ(Data().LoadItemSprite(0, 0)->texture->path, "t1/2");
}

TEST(XGameClick, AppliesTheRuleToTheGivenListAndReturnsIt) {
    XGameClickData data;
    data.row = 3;
    data.col = 3;
    data.click_x = 1;
    data.click_y = 1;
    data.maps = {2, 5, 7};
    std::vector<int>& result = XGameClick::GameClick(data);
    // The list is changed in place, and the result is a reference to it rather than a copy.
    EXPECT_EQ(&result, &data.maps);
    EXPECT_EQ(data.maps, (std::vector<int>{7, 6, 8, 4}));
}

}  // namespace
