// The board played through real taps at the cells' places on the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

#include "BoardFixture.h"
#include "engine/anim/Animation.h"
#include "engine/core/Errors.h"
#include "game/model/XModelGuass.h"

namespace board_test {
namespace {

// Drives the board by taps, button presses and panel calls, then reads the outcome from the model,
// the labels and the open screens. A test calls StartGame first and then moves time on with
// Frames, 60 to the second, so the 0.8 s between the clearing tap and the game-over screen is
// counted in frames. The level-end tests share one position: level 1 starts with cells 1, 2, 4, 6,
// 8 and 9 lit, and taps on 1 and 9 clear it. Cells are numbered from 1, row by row.
class XGameMapTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        UseLevels(DefaultLevels());
    }
    // The pointers come in board order, so comparing two of these lists shows whether a restart
    // kept the same objects or a new level made others.
    std::vector<engine::SceneObject*> CellObjects() const {
        std::vector<engine::SceneObject*> out;
        for (XItem* item : map->Buttons()) out.push_back(item->Owner());
        return out;
    }
    bool GameOverOpen() const { return XGame::UIManager()->IsOpen("GameOverPanel"); }
    // Clears level 1 and, 10 frames into its level end, runs `act`: by then the level is to be
    // scored and saved; then lets the level end run on, which must not score it again.
    void ClearAndThen(const std::function<void()>& act) {
        StartGame();
        TapAndSettle(1);
        Tap(9);
        Frames(10);
        // Shows that the record comes from act: 10 frames are about 0.17 s, so the 0.8 s wait is
        // still running. A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(ModelMap()->MapData().GetItemByLevelId(1), nullptr);
        act();
        ASSERT_NE(ModelMap()->MapData().GetItemByLevelId(1), nullptr) << "not scored at once";
        EXPECT_EQ(ModelMap()->MapData().GetItemByLevelId(1)->Star(), 3);
        EXPECT_TRUE(std::filesystem::exists(DataDir() + "/map")) << "not saved at once";
        EXPECT_FALSE(map->LevelEndPending());
        // Resumes the game for the case whose act pauses it; the other cases get the call too. The
        // 120 frames that follow are 2 s, well past the moment the level end is due.
        engine::Scene::NotifyPause(false);
        Frames(120);
        EXPECT_EQ(ModelMap()->MapData().Items().size(), 1u);
    }
};

// One expected layout: the side of the square board area, the level, the side of a cell, then the
// column centres from left to right and the row centres from top to bottom. Positions are measured
// from the middle of the board with y pointing up, so the first row has the largest y.
struct LayoutCase {
    float area;
    int levelId;
    float cell;
    std::vector<float> xs, ys;
};

TEST_F(XGameMapTest, LaysTheGridOutInsideTheBoardArea) {
    // Columns and rows are spaced independently: level 2 has columns 240 apart but rows 330 apart.
    // The outer cells stay inside the area, as in the 600 case, where 218 plus half of 64 is 250,
    // under the 300 from middle to edge.
    const LayoutCase cases[] = {
        {1000, 1, 130, {-330, 0, 330}, {330, 0, -330}},
        {1000, 2, 130, {-360, -120, 120, 360}, {330, 0, -330}},
        {600, 3, 64, {-218, -109, 0, 109, 218}, {218, 109, 0, -109, -218}},
    };
    StartGame();
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.levelId);
        // The area is set before the level is played, because the cells are laid out for the size
        // the board has then.
        map->m_board->SetSize({c.area, c.area});
        PlayLevel(c.levelId);
        ASSERT_EQ(map->Buttons().size(), c.xs.size() * c.ys.size());
        for (size_t x = 0; x < c.ys.size(); ++x) {
            for (size_t y = 0; y < c.xs.size(); ++y) {
                // Here x counts rows and y counts columns, so the expected position takes xs[y]
                // and ys[x]. With four columns, row 1 and column 2 give 1 * 4 + 2 + 1 = 7.
                XItem* item = map->GetItemByIndex(static_cast<int>(x * c.xs.size() + y + 1));
                EXPECT_EQ(item->IndexX(), static_cast<int>(x));
                EXPECT_EQ(item->IndexY(), static_cast<int>(y));
                const auto p = item->Owner()->LocalPosition();
                EXPECT_NEAR(p.x, c.xs[y], 1e-3);
                EXPECT_NEAR(p.y, c.ys[x], 1e-3);
                EXPECT_EQ(item->Owner()->Size(), (engine::Vec2{c.cell, c.cell}));
                EXPECT_EQ(item->Owner()->Parent(), map->m_board);
            }
        }
    }
}

class BoardTilingTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        std::vector<std::string> levels = DefaultLevels();
        // Entry 4 is what level 4 plays, so this gives the test a crowded board of 100 cells
        // beside the 9 of level 1.
        levels[4] = "t;10,10;1,2,3";
        UseLevels(levels);
    }
};

// A tap anywhere on the board, gaps and margin included, lands on the nearest cell.
TEST_F(BoardTilingTest, TheCellsTileTheBoardWithNoDeadGap) {
    StartGame();
    for (const int levelId : {1, 4}) {
        SCOPED_TRACE(levelId);
        PlayLevel(levelId);
        const auto& cells = map->Buttons();
        ASSERT_EQ(cells.size(), levelId == 1 ? 9u : 100u);
        const engine::Rect board = map->m_board->WorldRect();
        // A grid of points of which none lies half way between two cells.
        constexpr int kSteps = 47;
        int onCells = 0;
        for (int i = 0; i < kSteps; ++i) {
            for (int j = 0; j < kSteps; ++j) {
                // The points run from under 1% to nearly 99% of the width, so the outer margin is
                // probed as well as the gaps between cells.
                const engine::Vec2 p{board.x + board.w * (i + 0.37f) / kSteps,
                                     board.y + board.h * (j + 0.61f) / kSteps};
                const engine::SceneObject* nearest = nullptr;
                float best = 1e9f;
                for (const XItem* cell : cells) {
                    const engine::Vec2 c = engine::Input::CanvasPoint(*cell->Owner());
                    const float d = std::hypot(c.x - p.x, c.y - p.y);
                    if (d < best) {
                        best = d;
                        nearest = cell->Owner();
                    }
                }
                const engine::SceneObject* hit = engine::Input::HitTest(p);
                EXPECT_EQ(hit, nearest)
                    << "at " << p.x << ", " << p.y << ": " << (hit ? hit->Name() : std::string("nothing"));
                if (hit == nearest) ++onCells;
            }
        }
        // All 2209 points must hit, so a single dead spot fails the count too.
        EXPECT_EQ(onCells, kSteps * kSteps);
    }
    // And the tap switches that cell: a point in the gap right of cell 1, nearer to it.
    const engine::SceneObject* first = map->GetItemByIndex(1)->Owner();
    const engine::Rect picture = first->WorldRect();
    const int before = Data()->SolidNumber();
    // Two units past the right edge of the picture is outside the drawn cell. A tap on a corner
    // cell flips three cells, an odd number, so the lit count has to change if the tap lands.
    engine::Input::Click({picture.x + picture.w + 2, picture.y + picture.h / 2});
    Frames(30);
    EXPECT_NE(Data()->SolidNumber(), before);
}

TEST_F(XGameMapTest, RevealsInASpiralWithInputBlockedThroughout) {
    StartGame();
    const auto cells = CellObjects();
    // Numbers, from 1, of the cells whose "Open" is playing at this moment, whether it began in
    // this frame or earlier.
    auto openStarted = [&] {
        std::vector<int> out;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (cells[i]->GetComponent<engine::Animation>()->IsPlaying("Open")) out.push_back(int(i) + 1);
        }
        return out;
    };
    Frames(30);  // every "Open" of the first reveal is over
    panel->OnRefresh();

    std::vector<int> order;
    std::set<int> seen;
    for (int frame = 0; frame < 12; ++frame) {
        int started = 0;
        for (int index : openStarted()) {
            // An "Open" lasts several frames, so a cell counts as started just the first time it
            // is seen.
            if (seen.insert(index).second) {
                order.push_back(index);
                ++started;
            }
        }
        EXPECT_LE(started, 1) << "frame " << frame;
        // Until the ninth cell has started, input must be off and a tap must leave the step count
        // at 0. Twelve frames are enough for nine cells at one a frame.
        if (order.size() < 9) {
            EXPECT_FALSE(engine::Input::Enabled()) << "frame " << frame;
            Tap(1);  // ignored while the reveal runs
            EXPECT_EQ(ModelMap()->StepCount(), 0);
        }
        Frames(1);
    }
    // Along the top row, down the right side, back along the bottom, up the left side and into the
    // middle.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 6, 9, 8, 7, 4, 5}));
    EXPECT_TRUE(engine::Input::Enabled());
}

TEST_F(XGameMapTest, ClearingWithTheSolversAnswerGivesThreeStarsAfterEightTenths) {
    StartGame();
    // The solver is given the lit cells as they stand, and its answer is pinned so that the counts
    // below hold.
    const std::vector<int> answer = XModelGuass().Work(3, 3, Data()->Maps());
    ASSERT_EQ(answer, (std::vector<int>{1, 9}));
    TapAndSettle(answer[0]);
    // Cell 1 is a corner: its tap puts out 1, 2 and 4 and leaves 6, 8 and 9, which the tap on 9
    // then puts out.
    EXPECT_EQ(map->m_number->text, "3");
    Tap(answer[1]);
    EXPECT_EQ(map->m_number->text, "0");
    EXPECT_EQ(ModelMap()->StepCount(), 2);

    Frames(47);  // 0.78 s
    EXPECT_FALSE(GameOverOpen());
    EXPECT_EQ(ModelMap()->MapData().GetItemByLevelId(1), nullptr);
    Frames(2);  // 0.82 s
    EXPECT_TRUE(GameOverOpen());
    EXPECT_EQ(Stub("GameOverPanel")->enters, 1);
    EXPECT_EQ(ModelMap()->Star(), 3);
    ASSERT_NE(ModelMap()->MapData().GetItemByLevelId(1), nullptr);
    EXPECT_EQ(ModelMap()->MapData().GetItemByLevelId(1)->Star(), 3);
}

TEST_F(XGameMapTest, AClickDuringTheLevelEndCancelsIt) {
    StartGame();
    TapAndSettle(1);
    Tap(9);
    Frames(30);  // 0.5 s of the 0.8
    Tap(5);
    // On the empty board a tap on the middle cell lights it and its four neighbours. The level is
    // no longer cleared, so no record may follow, and the tap counts as a third step.
    EXPECT_EQ(map->m_number->text, "5");
    Frames(120);
    EXPECT_FALSE(GameOverOpen());
    EXPECT_EQ(ModelMap()->MapData().GetItemByLevelId(1), nullptr);
    EXPECT_EQ(ModelMap()->StepCount(), 3);
}

TEST_F(XGameMapTest, AHintMarksTheLowestCellOfTheAnswerForTheCurrentBoard) {
    StartGame();
    const int before = ModelMap()->HelpCount();
    // More than one hint is needed, because the counter goes blank at zero and would not show the
    // number expected below.
    ASSERT_GT(before, 1);
    TapAndSettle(1);  // left: 9, 6, 8, whose answer is cell 9 alone
    TapButton(panel->m_tip);
    EXPECT_TRUE(map->GetItemByIndex(9)->Owner()->GetComponent<engine::Animation>()->IsPlaying("Tip"));
    EXPECT_EQ(ModelMap()->HelpCount(), before - 1);
    EXPECT_EQ(map->m_helpNumber->text, std::to_string(before - 1));
    EXPECT_EQ(ModelMap()->StepCount(), 1) << "a hint is not a step";
}

TEST_F(XGameMapTest, TheLastHintEmptiesTheCounterAndThenHintsStop) {
    StartGame();
    while (ModelMap()->HelpCount() > 0) TapButton(panel->m_tip);
    EXPECT_EQ(map->m_helpNumber->text, "");
    // Lets the mark of the last paid hint finish, so that a "Tip" still playing below could come
    // just from the refused one.
    Frames(40);
    TapButton(panel->m_tip);
    EXPECT_EQ(ModelMap()->HelpCount(), 0);
    for (XItem* item : map->Buttons()) {
        EXPECT_FALSE(item->Owner()->GetComponent<engine::Animation>()->IsPlaying("Tip"));
    }
}

TEST_F(XGameMapTest, RestartKeepsTheCellsAndNextLevelReplacesThem) {
    StartGame();
    const auto cells = CellObjects();
    TapAndSettle(5);
    panel->OnRefresh();
    // The same objects in the same order: a restart resets the cells in place.
    EXPECT_EQ(CellObjects(), cells);
    EXPECT_EQ(ModelMap()->StepCount(), 0);
    // The list must match in order too, so the tap on 5 has left no trace in it.
    EXPECT_EQ(Data()->Maps(), (std::vector<int>{1, 2, 4, 9, 6, 8}));
    EXPECT_EQ(map->m_number->text, "6");
    FinishReveal();

    XGame::Controller()->SendEvent("NextGame", {});
    EXPECT_EQ(ModelMap()->LevelId(), 2);
    ASSERT_EQ(map->Buttons().size(), 12u);
    const auto fresh = CellObjects();
    for (engine::SceneObject* old : cells) {
        EXPECT_TRUE(std::find(fresh.begin(), fresh.end(), old) == fresh.end());
        EXPECT_TRUE(old->IsDestroyed());
    }
    // The count is taken a frame later, and 14 leaves no room for any of the nine old cells.
    Frames(1);
    EXPECT_EQ(canvas->FindChild("GamePanel/Board")->ChildCount(), 14u)
        << "12 cells, the template and the hint mark";
}

// Requests that arrive while a cleared board waits for its level end.
TEST_F(XGameMapTest, ARestartDuringTheLevelEndCancelsIt) {
    StartGame();
    TapAndSettle(1);
    Tap(9);
    Frames(10);
    panel->OnRefresh();
    // Two seconds on, a level end that had survived the restart would have opened its screen and
    // left a record.
    Frames(120);
    EXPECT_FALSE(GameOverOpen());
    EXPECT_EQ(ModelMap()->MapData().GetItemByLevelId(1), nullptr);
    EXPECT_EQ(Data()->SolidNumber(), 6);
}

TEST_F(XGameMapTest, AHintDuringTheLevelEndTakesNothingAndTheLevelEndGoesOn) {
    StartGame();
    TapAndSettle(1);
    Tap(9);
    // Read after the clearing tap, so the comparison below covers the hint request alone.
    const int hints = ModelMap()->HelpCount();
    Frames(10);
    panel->OnTips();
    EXPECT_EQ(ModelMap()->HelpCount(), hints);
    EXPECT_EQ(map->m_helpNumber->text, std::to_string(hints));
    // With the 10 frames before the request this makes 60, or 1 s, past the 0.8 s at which the
    // screen opens.
    Frames(50);
    EXPECT_TRUE(GameOverOpen());
}

TEST_F(XGameMapTest, LeavingForTheStartScreenScoresButOpensNoGameOverScreen) {
    StartGame();
    TapAndSettle(1);
    Tap(9);
    TapButton(panel->m_back);
    Frames(60);
    EXPECT_FALSE(GameOverOpen());
    EXPECT_TRUE(XGame::UIManager()->IsOpen("StartPanel"));
    ASSERT_NE(ModelMap()->MapData().GetItemByLevelId(1), nullptr);
}

// Whatever ends or leaves the board while a cleared level waits for its level end scores and
// saves that level at once; a level end that then runs on neither scores twice nor is lost.
TEST_F(XGameMapTest, LeavingTheBoardDuringTheLevelEndScoresFirst) {
    ClearAndThen([this] {
        TapButton(panel->m_back);
        // Coming back at once puts the board on screen again before the old wait would have ended,
        // so a wait still alive could open the game-over screen over the new game.
        XGame::UIManager()->PopAndPush("GamePanel");  // Start's Play, at once
    });
    EXPECT_EQ(Stub("GameOverPanel")->enters, 0);
}

TEST_F(XGameMapTest, PausingDuringTheLevelEndScoresFirstAndTheLevelEndGoesOn) {
    ClearAndThen([] { engine::Scene::NotifyPause(true); });
    // Pausing scores early but does not cancel the wait: after the resume in ClearAndThen the
    // screen still opens, and just once.
    EXPECT_EQ(Stub("GameOverPanel")->enters, 1);
}

TEST_F(XGameMapTest, QuittingDuringTheLevelEndScoresFirst) {
    ClearAndThen([] { engine::Scene::NotifyQuit(); });
}

TEST_F(XGameMapTest, AFailingRequestEndsOnlyItself) {
    StartGame();
    ModelMap()->SetLevelId(99);  // out of the catalogue: a click stops at its range check
    // The failure is caught and logged on the way, so the tap returns normally, with the lit cells
    // and the step count unchanged.
    Tap(5);
    EXPECT_TRUE(log.Contains("levelId (99) is out of range"));
    EXPECT_EQ(Data()->SolidNumber(), 6);
    EXPECT_EQ(ModelMap()->StepCount(), 0);

    // With the level id put back, the same board must still play through to its end.
    ModelMap()->SetLevelId(1);
    Frames(2);
    TapAndSettle(1);
    Tap(9);
    Frames(60);
    EXPECT_TRUE(GameOverOpen());
}

TEST_F(XGameMapTest, GetItemByIndexRejectsIndicesOffTheBoard) {
    StartGame();
    // Valid numbers on this board are 1 to 9, so these are the one below, the one above and a
    // negative.
    for (int index : {0, 10, -1})
        EXPECT_THROW(static_cast<void>(map->GetItemByIndex(index)), engine::AssertionError);
    EXPECT_EQ(map->GetItemByIndex(9), map->Buttons().back());
}

}  // namespace
}  // namespace board_test
