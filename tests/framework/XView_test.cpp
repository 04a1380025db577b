// The view base: initialised exactly once, shown on enter, hidden a set time after exit.
#include "framework/XView.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "RecordingView.h"
#include "engine/core/Errors.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "framework/XContext.h"

namespace {

using ui_test::RecordingView;

// A screen with an animation of its own that runs as a routine on the view.
class AnimatedView : public engine::ComponentOf<AnimatedView, Corvane::XView> {
public:
    // Grows by one in each frame in which the animation runs, so a value that stands still shows
    // that the routine was stopped.
    int steps = 0;
    // The base call comes first, so the screen is initialised and shown by the time its animation
    // starts.
    void OnEnter(Corvane::XContext* context) override {
        Corvane::XView::OnEnter(context);
        StartRoutine(Animate());
    }
    // The loop never ends by itself and has to be stopped from outside. Counting after the wait
    // means that nothing is added in the frame of the start: two frames give two steps.
    engine::Routine Animate() {
        for (;;) {
            co_await engine::NextFrame();
            ++steps;
        }
    }
};

class XViewTest : public testing_support::EngineFixture {
protected:
    // A screen that starts hidden, as the register leaves it.
    RecordingView* MakeHidden(const char* name) {
        auto* o = engine::SceneObject::Create(name);
        // Hiding has to come before AddComponent. On a shown object Init would run during the
        // creation, before the journal is attached, and its entry would be lost.
        o->SetActive(false);
        auto* v = o->AddComponent<RecordingView>();
        v->journal = &journal;
        return v;
    }
    std::shared_ptr<Corvane::XContext> context = Corvane::XContext::Create("Panel");
    ui_test::Journal journal;
};

TEST_F(XViewTest, FirstEnterInitialisesOnceThenShows) {
    RecordingView* view = MakeHidden("Panel");
    EXPECT_FALSE(view->IsInit());
    view->OnEnter(context.get());
    EXPECT_TRUE(view->IsInit());
    EXPECT_TRUE(view->Owner()->ActiveSelf());
    // These entries carry no depth after a slash, because the view is called directly and no
    // screen stack is involved.
    ASSERT_EQ(journal.Texts(), (std::vector<std::string>{"Panel.Init", "Panel.OnEnter"}));
    EXPECT_FALSE(journal.calls[0].shown) << "Init runs before the object is shown";

    // One frame is enough to finish the close and hide the object, so the second enter starts from
    // a hidden screen. It must show it again without another Init.
    view->OnExit(context.get());
    Frames(1);
    view->OnEnter(context.get());
    EXPECT_EQ(journal.Texts(),
              (std::vector<std::string>{"Panel.Init", "Panel.OnEnter", "Panel.OnExit", "Panel.OnEnter"}));
}

TEST_F(XViewTest, ScreenCreatedShownInitialisesAtCreation) {
    auto* view = engine::SceneObject::Create("Panel")->AddComponent<RecordingView>();
    EXPECT_TRUE(view->IsInit());
    // The journal is attached only after creation has already run Init, so the list below holds
    // the enter alone.
    view->journal = &journal;
    view->OnEnter(context.get());
    EXPECT_EQ(journal.Texts(), (std::vector<std::string>{"Panel.OnEnter"}));
}

TEST_F(XViewTest, SecondInitIsAnAssertion) {
    RecordingView* view = MakeHidden("Panel");
    view->Init();
    try {
        view->Init();
        FAIL();
    } catch (const engine::AssertionError& e) { EXPECT_STREQ(e.what(), "Init has cal"); }
    // The refused second call leaves the view initialised.
    EXPECT_TRUE(view->IsInit());
}

TEST_F(XViewTest, ExitWithNoDelayHidesOnTheNextFrame) {
    RecordingView* view = MakeHidden("Panel");
    view->OnEnter(context.get());
    view->OnExit(context.get());
    // OnExit only schedules the hiding. Even with no delay the object stays visible until the next
    // frame runs.
    EXPECT_TRUE(view->Owner()->ActiveSelf()) << "not during OnExit";
    Frames(1);
    EXPECT_FALSE(view->Owner()->ActiveSelf());
}

TEST_F(XViewTest, ExitDelayIsGameTime) {
    RecordingView* view = MakeHidden("Panel");
    view->m_exitDelta = 0.5f;
    view->OnEnter(context.get());
    view->OnExit(context.get());
    // The delay is measured in the frame time handed to the engine, not on the wall clock. After
    // 0.25 the screen is still shown; the second step reaches 0.5 and hides it. Both values are
    // exact in binary, so no rounding blurs the limit.
    Frames(1, 0.25);
    EXPECT_TRUE(view->Owner()->ActiveSelf());
    Frames(1, 0.25);
    EXPECT_FALSE(view->Owner()->ActiveSelf());
}

TEST_F(XViewTest, ExitStopsTheViewsOwnRoutines) {
    auto* o = engine::SceneObject::Create("Panel");
    o->SetActive(false);
    auto* view = o->AddComponent<AnimatedView>();
    view->m_exitDelta = 1;
    view->OnEnter(context.get());
    Frames(2);
    EXPECT_EQ(view->steps, 2);
    view->OnExit(context.get());
    // OnExit has to stop the running routines before it starts the close, or it would stop the
    // close as well. One routine is left here, and the step count stays at 2 in the frames that
    // follow.
    EXPECT_EQ(view->RoutineCount(), 1) << "only the close is left";
    Frames(2);
    EXPECT_EQ(view->steps, 2);
}

TEST_F(XViewTest, SecondExitRestartsTheClose) {
    RecordingView* view = MakeHidden("Panel");
    view->m_exitDelta = 0.5f;
    view->OnEnter(context.get());
    view->OnExit(context.get());
    Frames(1, 0.25);
    // The first close would end at 0.5. Exiting again at 0.25 replaces it by one that ends at
    // 0.75, so the screen is still shown at 0.5 and hidden one step later.
    view->OnExit(context.get());
    EXPECT_EQ(view->RoutineCount(), 1);
    Frames(1, 0.25);
    EXPECT_TRUE(view->Owner()->ActiveSelf()) << "the first close was stopped";
    Frames(1, 0.25);
    EXPECT_FALSE(view->Owner()->ActiveSelf());
}

TEST_F(XViewTest, EnterAgainWhileClosingKeepsTheScreenShown) {
    RecordingView* view = MakeHidden("Panel");
    view->m_exitDelta = 0.5f;
    view->OnEnter(context.get());
    view->OnExit(context.get());
    Frames(1, 0.25);
    // Entering must cancel the pending close. Otherwise the routine started by the exit would hide
    // the screen at 0.5, well within the four frames that follow.
    view->OnEnter(context.get());
    Frames(4, 0.25);
    EXPECT_TRUE(view->Owner()->ActiveSelf());
}

TEST_F(XViewTest, PauseAndResumeChangeNothing) {
    RecordingView* view = MakeHidden("Panel");
    view->OnEnter(context.get());
    view->OnPause(context.get());
    Frames(2);
    EXPECT_TRUE(view->Owner()->ActiveSelf());
    view->OnResume(context.get());
    Frames(2);
    EXPECT_TRUE(view->Owner()->ActiveSelf());
    // Neither call may leave a routine behind, so nothing is pending that could hide the screen
    // later.
    EXPECT_EQ(view->RoutineCount(), 0);
}

}  // namespace
