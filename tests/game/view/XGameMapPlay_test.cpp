// What the board offers beside its own flow, played through real taps: the steps against
// the stars' par, undo, the lasting hint mark, the board's answers and the shortest answer
// played back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "BoardFixture.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Toast.h"
#include "framework/XIl8NManager.h"
#include "game/model/XBoardAnswers.h"
#include "game/model/XTapHistory.h"

namespace board_test {
namespace {

class BoardPlayTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        UseLevels(DefaultLevels());
    }
    static std::string Text(const std::string& key, const engine::Values& args = {}) {
        return XGame::Il18Manager()->GetValueByKey(key, args);
    }
    // The lit cells, in any order.
    static std::set<int> Lit() {
        const auto& maps = Data()->Maps();
        return {maps.begin(), maps.end()};
    }
    // The start board of the level with the cells of `taps` tapped, each once.
    static std::set<int> StartWith(const std::vector<int>& taps) {
        const auto& info = Data()->Info();
        std::set<int> lit(info->MapStatus().begin(), info->MapStatus().end());
        const int col = info->Col();
        const int n = col * info->Row();
        auto flip = [&](int cell) {
            if (!lit.erase(cell)) lit.insert(cell);
        };
        for (int cell : taps) {
            const int k = cell - 1;
            flip(cell);
            if (k % col != 0) flip(cell - 1);
            if (k % col != col - 1) flip(cell + 1);
            if (k - col >= 0) flip(cell - col);
            if (k + col < n) flip(cell + col);
        }
        return lit;
    }
    void Undo() { XGame::Controller()->SendEvent("Undo", {}); }
    bool Refused() const { return map->m_undo->GetComponent<engine::Animation>()->IsPlaying("Refuse"); }
};

// The par shown is the one the stars are scored against, for every step count.
TEST_F(BoardPlayTest, StepsAndParFollowEveryTapUndoAndRestart) {
    StartGame();
    const int best = ModelMap()->GetBestStepCount(1);
    const int two = XModelMap::TwoStarLimit(best);
    ASSERT_EQ(best, 2);
    ASSERT_EQ(two, 5);
    for (int steps = 0; steps <= two + 2; ++steps) {
        EXPECT_EQ(XModelMap::StarsFor(steps, best) == 3, steps <= best) << steps;
        EXPECT_EQ(XModelMap::StarsFor(steps, best) >= 2, steps <= two) << steps;
    }
    auto shown = [&](int steps) {
        return Text("StepsPar", {engine::Value(steps), engine::Value(best), engine::Value(two)});
    };
    EXPECT_EQ(map->m_stepsText->text, shown(0));
    EXPECT_EQ(map->m_stepsText->text, "Steps 0 · ★★★ 2 · ★★ 5");
    struct Step {
        int tap;  // a cell, 0 for an undo, -1 for a restart
        int steps;
    };
    const Step steps[] = {{5, 1}, {3, 2}, {3, 3}, {0, 2}, {7, 3}, {-1, 0}, {2, 1}, {0, 0}, {0, 0}};
    for (const Step& s : steps) {
        if (s.tap > 0) TapAndSettle(s.tap);
        if (s.tap == 0) Undo();
        if (s.tap < 0) {
            panel->OnRefresh();
            FinishReveal();
        }
        EXPECT_EQ(ModelMap()->StepCount(), s.steps) << s.tap;
        EXPECT_EQ(map->m_stepsText->text, shown(s.steps)) << s.tap;
        Frames(30);
    }
}

// Undo after undo walks back to the start; the board always equals the start with the
// taps still counted, reduced to the cells tapped an odd number of times.
TEST_F(BoardPlayTest, UndoTakesBackTheTapsInReverseOrder) {
    StartGame();
    const std::vector<int> taps = {5, 2, 5, 8, 8, 3, 7};
    XTapHistory expected;
    for (int cell : taps) {
        TapAndSettle(cell);
        expected.Push((cell - 1) / 3, (cell - 1) % 3);
        ASSERT_EQ(map->History().Taps(), expected.Taps());
        EXPECT_EQ(Lit(), StartWith(expected.Reduced(3)));
    }
    EXPECT_EQ(expected.Reduced(3), (std::vector<int>{2, 3, 7}));
    for (size_t left = taps.size(); left > 0; --left) {
        Undo();
        expected.Pop();
        Frames(30);
        EXPECT_FALSE(Refused());
        EXPECT_EQ(ModelMap()->StepCount(), static_cast<int>(left - 1));
        EXPECT_EQ(Lit(), StartWith(expected.Reduced(3))) << left - 1 << " taps left";
        EXPECT_EQ(map->m_number->text, std::to_string(Lit().size()));
    }
    EXPECT_EQ(Lit(), StartWith({}));
    // Nothing left: a shake of the button, and nothing else.
    const std::set<int> before = Lit();
    Undo();
    EXPECT_TRUE(Refused());
    EXPECT_EQ(ModelMap()->StepCount(), 0);
    EXPECT_EQ(Lit(), before);
}

TEST_F(BoardPlayTest, TheUndoKeysAndButtonAskTheBoard) {
    StartGame();
    TapAndSettle(5);
    TapAndSettle(3);
    engine::Input::KeyDown(engine::Key::U);
    Frames(30);
    EXPECT_EQ(ModelMap()->StepCount(), 1);
    engine::Input::KeyDown(engine::Key::Backspace);
    Frames(30);
    EXPECT_EQ(ModelMap()->StepCount(), 0);
    TapAndSettle(5);
    TapButton(map->m_undo);
    EXPECT_EQ(ModelMap()->StepCount(), 0);
}

TEST_F(BoardPlayTest, NoUndoOnceClearedNorAfterARestart) {
    StartGame();
    TapAndSettle(4);
    panel->OnRefresh();
    FinishReveal();
    Undo();
    EXPECT_TRUE(Refused()) << "a restart is not taken back";
    EXPECT_EQ(Lit(), StartWith({}));

    TapAndSettle(1);
    Tap(9);
    EXPECT_TRUE(Data()->IsGameOver());
    Frames(10);
    Undo();
    EXPECT_TRUE(Refused());
    EXPECT_TRUE(Data()->IsGameOver());
    EXPECT_EQ(ModelMap()->StepCount(), 2);
    Frames(45);
    EXPECT_TRUE(XGame::UIManager()->IsOpen("GameOverPanel")) << "the level end goes on";
    EXPECT_EQ(ModelMap()->Star(), 3);
}

// The mark stays in every frame, over its cell and over every other cell, while the cell
// and its neighbours flip, until that cell is tapped; a restart takes it away.
TEST_F(BoardPlayTest, TheHintMarkStaysUntilItsCellIsTapped) {
    StartGame();
    EXPECT_FALSE(map->m_hintMark->ActiveSelf());
    panel->OnTips();
    ASSERT_EQ(map->HintedCell(), 1);
    const engine::SceneObject* cell = map->GetItemByIndex(1)->Owner();
    auto markedInThisFrame = [&] {
        return map->m_hintMark->ActiveInHierarchy() &&
               map->m_hintMark->LocalPosition() == cell->LocalPosition() &&
               map->m_hintMark->SiblingIndex() == static_cast<int>(map->m_board->ChildCount()) - 1 &&
               map->m_hintMark->Size().x > cell->Size().x;
    };
    for (int neighbour : {2, 4, 5, 2}) {
        Tap(neighbour);
        for (int frame = 0; frame < 30; ++frame) {
            ASSERT_TRUE(markedInThisFrame()) << "after tapping " << neighbour << ", frame " << frame;
            Frames(1);
        }
    }
    Tap(1);
    EXPECT_FALSE(map->m_hintMark->ActiveSelf());
    EXPECT_EQ(map->HintedCell(), 0);

    Frames(30);
    panel->OnTips();
    EXPECT_TRUE(map->m_hintMark->ActiveSelf());
    panel->OnRefresh();
    EXPECT_FALSE(map->m_hintMark->ActiveSelf());
    EXPECT_FALSE(map->m_hintMark->GetComponent<engine::Image>()->raycastTarget);
}

TEST_F(BoardPlayTest, WithNoHintLeftTheBulbLooksSpentAndSaysWhenHintsComeBack) {
    StartGame();
    auto tint = [&] { return map->m_tipButton->GetComponent<engine::Image>()->color; };
    EXPECT_EQ(tint(), engine::Color::White());
    ModelMap()->MapData().SetHelpCount(1);
    panel->OnTips();
    EXPECT_EQ(ModelMap()->HelpCount(), 0);
    EXPECT_NE(tint(), engine::Color::White());
    EXPECT_LT(tint().a, 1.f);
    EXPECT_TRUE(map->m_toast->Current().empty());
    panel->OnTips();
    EXPECT_EQ(map->m_toast->Current(), Text("HintsBack"));
    EXPECT_EQ(ModelMap()->HelpCount(), 0);
}

// A board with more than one answer says how many and the shortest; one with a single
// answer says nothing.
TEST_F(BoardPlayTest, TheBoardSaysHowManyAnswersItHas) {
    StartGame();
    EXPECT_EQ(map->m_answersText->text, "");
    PlayLevel(3);  // 5 x 5: four answers
    const XBoardAnswers answers = XBoardAnswers::Of(5, 5, {13, 8, 14, 18, 12});
    ASSERT_EQ(answers.AnswerCount(), 4u);
    EXPECT_EQ(map->StartAnswers().Shortest(), answers.Shortest());
    EXPECT_EQ(map->m_answersText->text, "4 answers · shortest " + std::to_string(answers.ShortestSteps()));
    TapAndSettle(1);
    EXPECT_EQ(map->m_answersText->text,
              Text("Answers", {engine::Value("4"), engine::Value(answers.ShortestSteps())}))
        << "the start board's, whatever was tapped";
}

TEST_F(BoardPlayTest, AfterAClearTheShortestAnswerPlaysOverTheStartBoard) {
    StartGame();
    TapAndSettle(5);
    TapAndSettle(5);
    TapAndSettle(1);
    Tap(9);
    Frames(60);
    ASSERT_TRUE(XGame::UIManager()->IsOpen("GameOverPanel"));
    EXPECT_EQ(ModelMap()->StepCount(), 4);
    XGame::UIManager()->Pop();
    XGame::Controller()->SendEvent("ShowShortest", {});
    ASSERT_TRUE(map->Replaying());
    EXPECT_EQ(Lit(), StartWith({}));
    EXPECT_FALSE(engine::Input::Enabled()) << "nobody plays into the replay";
    std::vector<int> seen;
    for (int frame = 0; frame < 400 && map->Replaying(); ++frame) {
        if (map->HintedCell() != 0 && (seen.empty() || seen.back() != map->HintedCell())) {
            seen.push_back(map->HintedCell());
        }
        Frames(1);
    }
    EXPECT_FALSE(map->Replaying());
    EXPECT_EQ(seen, (std::vector<int>{1, 9}));
    EXPECT_TRUE(Data()->IsGameOver());
    EXPECT_EQ(ModelMap()->StepCount(), 4) << "the scored attempt is the one spoken of";
    EXPECT_EQ(ModelMap()->MapData().GetItemByLevelId(1)->Star(), 2);
    EXPECT_TRUE(XGame::UIManager()->IsOpen("GameOverPanel"));
    EXPECT_EQ(Stub("GameOverPanel")->enters, 2);
    EXPECT_TRUE(engine::Input::Enabled());
}

// A neighbour a little off its centre line takes the tap while the cell beside it turns.
TEST_F(BoardPlayTest, ATapLandsOnTheCellUnderTheFingerWhileItsNeighbourFlips) {
    StartGame();
    Tap(5);
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        const int before = ModelMap()->StepCount();
        const engine::Vec2 centre = engine::Input::CanvasPoint(*map->GetItemByIndex(6)->Owner());
        engine::Input::Click({centre.x + 12, centre.y + 12});
        EXPECT_EQ(ModelMap()->StepCount(), before + 1) << "frame " << frame;
    }
}

}  // namespace
}  // namespace board_test
