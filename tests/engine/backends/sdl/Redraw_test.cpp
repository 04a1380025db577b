// Skipping frames: which changes make a frame worth drawing and showing (found by the
// renderer's comparison of each frame's drawing with the last one's), and how long the loop
// may wait for events before the next frame is due.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BackendFixture.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/Redraw.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Input.h"
#include "engine/ui/Toast.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// Draws its text straight from the GUI pass instead of through a Text component, so the tests can
// check that a change made there is noticed as well.
class Label : public ComponentOf<Label> {
public:
    std::string text = "frame";
    void OnGUI() override { Gui::DrawLabel({0, 0, 100, 20}, text, Color::White(), 20); }
};

// Offers one routine for each kind of wait the loop must judge: game time, real time, the next
// frame and a condition. The two timed ones write to trace when they end, which shows whether a
// wait is over.
class Waiter : public ComponentOf<Waiter> {
public:
    std::vector<std::string> trace;
    Routine Seconds(float s) {
        co_await WaitForSeconds(s);
        trace.push_back("game " + std::to_string(Time::Now()));
    }
    Routine RealSeconds(float s) {
        co_await WaitForSecondsRealtime(s);
        trace.push_back("real");
    }
    Routine Frames() {
        // Has no end of its own, so a test that starts it must stop it with StopAllRoutines.
        for (;;) co_await NextFrame();
    }
    Routine Until() {
        co_await WaitUntil([this] { return done; });
    }
    bool done = false;
};

// What one pass of the loop reports: whether the frame differed from the last and was drawn, and
// how many seconds may pass before the next is due. An idle of 0 means at once, Redraw::kNever
// that nothing is due.
struct Stepped {
    bool drawn;
    double idle;
};

// Builds a small scene with one object of each kind that can change: a sliced-ready image, a text,
// a raw image, a GUI label and a component for routines. Tests first call Settle, so that the
// effects of building are over, then change one thing and read the outcome from Step.
class RedrawTest : public testing_support::BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        Build();
    }
    void Build() {
        // On the first build the fixture's canvas is used; after Rebuild has set the pointer to
        // null, a new one is created and needs its Canvas component added.
        root = canvas ? canvas : SceneObject::Create("Canvas");
        if (!root->GetComponent<Canvas>()) root->AddComponent<Canvas>();
        root->SetSize({Canvas::kWidth, Canvas::kHeight});
        cell = SceneObject::Create("Cell", root);
        cell->SetSize({200, 100});
        image = cell->AddComponent<Image>();
        // The left column is black and the rest white, with a border of one pixel. Slicing
        // therefore changes the width of the black band, and keeping the aspect of this square
        // picture in a 200 x 100 cell narrows it: both changes can be seen.
        auto bands = std::make_shared<Texture>(4, 4);
        for (int i = 0; i < 16; ++i)
            bands->SetPixel(i % 4, i / 4, i % 4 == 0 ? Color::Black() : Color::White());
        bands->Apply();
        image->sprite = Sprite::Create(bands, {0, 0, 4, 4}, {0.5f, 0.5f});
        image->sprite->border = {1, 1, 1, 1};
        SceneObject* caption = SceneObject::Create("Caption", root);
        caption->SetLocalPosition({0, 300, 0});
        caption->SetSize({800, 120});
        text = caption->AddComponent<Text>();
        text->text = "Lit: 3";
        text->fontSize = 60;
        SceneObject* picture = SceneObject::Create("Picture", root);
        picture->SetLocalPosition({0, -300, 0});
        picture->SetSize({100, 100});
        raw = picture->AddComponent<RawImage>();
        raw->texture = std::make_shared<Texture>(2, 2);
        label = SceneObject::Create("Fps", root)->AddComponent<Label>();
        waiter = SceneObject::Create("Waiter")->AddComponent<Waiter>();
    }
    void Rebuild() {
        Scene::Clear();
        // The canvas went with the cleared scene, so the pointer has to be null before Build,
        // which would otherwise take up a destroyed object.
        canvas = nullptr;
        Build();
    }

public:
    // One frame as the loop runs it: update, the GUI pass, shown only when it changed.
    Stepped Step(double seconds = 1.0 / 60) {
        // The order matters: the tick runs the routines and animations, the drawing compares their
        // result with the last frame, and the idle time is asked for last, when this frame's waits
        // and wake-ups are known.
        Scene::Tick(seconds);
        const bool changed = backend->DrawChangedFrame();
        return {changed, Redraw::IdleSeconds()};
    }
    // Frames until one is neither drawn nor followed at once by another.
    void Settle() {
        // 120 frames are two seconds of scene time, a limit that turns a scene that never comes to
        // rest into a failure instead of an endless loop.
        for (int i = 0; i < 120; ++i) {
            const Stepped f = Step();
            if (!f.drawn && f.idle > 0) return;
        }
        FAIL() << "the scene never settles";
    }

public:
    SceneObject* root = nullptr;
    SceneObject* cell = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    RawImage* raw = nullptr;
    Label* label = nullptr;
    Waiter* waiter = nullptr;
};

TEST_F(RedrawTest, EveryChangeToWhatIsShownDrawsOneFrameAndNothingElseDoes) {
    const struct {
        const char* what;
        std::function<void(RedrawTest&)> change;
        bool draws;
        // Drawn; or not drawn, the loop only kept running to find out (a pointer pressed
        // on nothing that answers, a screen size the output does not have).
    } cases[] = {
        {"move",
         [](RedrawTest& t) {
             t.cell->SetLocalPosition({5, 0, 0});
         },
         true},
        {"turn",
         [](RedrawTest& t) {
             t.cell->SetLocalEulerAngles({0, 0, 30});
         },
         true},
        {"scale",
         [](RedrawTest& t) {
             t.cell->SetLocalScale({2, 2, 1});
         },
         true},
        {"world position",
         [](RedrawTest& t) {
             t.cell->SetPosition({7, 7, 0});
         },
         true},
        {"size",
         [](RedrawTest& t) {
             t.cell->SetSize({50, 50});
         },
         true},
        {"hide", [](RedrawTest& t) { t.cell->SetActive(false); }, true},
        {"re-parent", [](RedrawTest& t) { t.cell->SetParent(t.text->Owner()); }, true},
        {"draw order", [](RedrawTest& t) { t.cell->SetAsLastSibling(); }, true},
        {"destroy", [](RedrawTest& t) { SceneObject::Destroy(t.cell); }, true},
        {"create",
         [](RedrawTest& t) {
             SceneObject* o = SceneObject::Create("New", t.root);
             o->SetSize({50, 50});
             o->AddComponent<Image>();
         },
         true},
        {"create nothing drawn", [](RedrawTest& t) { SceneObject::Create("Empty", t.root); }, false},
        {"instantiate", [](RedrawTest& t) { SceneObject::Instantiate(*t.cell, t.root); }, true},
        {"add component", [](RedrawTest& t) { t.cell->AddComponent<Text>()->text = "On"; }, true},
        {"disable component", [](RedrawTest& t) { t.image->SetEnabled(false); }, true},
        {"colour", [](RedrawTest& t) { t.image->color = Color::Black(); }, true},
        {"opacity", [](RedrawTest& t) { t.image->color.a = 0.5f; }, true},
        {"sprite",
         [](RedrawTest& t) {
             t.image->sprite = Sprite::Create(std::make_shared<Texture>(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f});
         },
         true},
        {"sliced", [](RedrawTest& t) { t.image->type = Image::Type::Sliced; }, true},
        {"aspect", [](RedrawTest& t) { t.image->preserveAspect = true; }, true},
        {"raw texture",
         [](RedrawTest& t) {
             // The new texture must also differ in its pixels. The next case swaps in one with the
             // same pixels and expects no drawing.
             t.raw->texture = std::make_shared<Texture>(2, 2);
             t.raw->texture->SetPixel(1, 1, Color::White());
             t.raw->texture->Apply();
         },
         true},
        {"same raw texture's pixels anew",
         [](RedrawTest& t) { t.raw->texture = std::make_shared<Texture>(2, 2); }, false},
        {"pixels",
         [](RedrawTest& t) {
             t.raw->texture->SetPixel(0, 0, Color::Black());
             t.raw->texture->Apply();
         },
         true},
        {"text", [](RedrawTest& t) { t.text->text = "Lit: 2"; }, true},
        {"font", [](RedrawTest& t) { t.text->font = std::make_shared<Font>(); }, true},
        {"font size", [](RedrawTest& t) { t.text->fontSize = 20; }, true},
        {"bold", [](RedrawTest& t) { t.text->bold = true; }, true},
        {"alignment", [](RedrawTest& t) { t.text->align = Text::Align::Left; }, true},
        {"label", [](RedrawTest& t) { t.label->text = "frame 2"; }, true},
        {"pointer",
         [](RedrawTest&) {
             Input::PointerDown({0, 0});
         },
         false},
        {"screen size", [](RedrawTest&) { Screen::SetSize(Screen::Width() + 1, Screen::Height()); }, false},
        {"particles", [](RedrawTest& t) { t.cell->AddComponent<ParticleEffect>()->Play(); }, true},
        {"same position", [](RedrawTest& t) { t.cell->SetLocalPosition(t.cell->LocalPosition()); }, false},
        {"same size", [](RedrawTest& t) { t.cell->SetSize(t.cell->Size()); }, false},
        {"same colour", [](RedrawTest& t) { t.image->color = Color(t.image->color); }, false},
        {"same text", [](RedrawTest& t) { t.text->text = "Lit: 3"; }, false},
        {"hidden object's colour",
         [](RedrawTest& t) {
             // Hiding the cell is itself a visible change. The extra step uses up that frame, so
             // the measured one sees the colour change alone.
             t.cell->SetActive(false);
             t.Step();
             t.image->color = Color::Black();
         },
         false},
        {"rename", [](RedrawTest& t) { t.cell->SetName("Other"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh scene at rest, so no change carries over into the next
        // case.
        Rebuild();
        Settle();
        // One more frame before the change proves that the scene is quiet, so a frame drawn
        // afterwards is due to the change.
        const Stepped quiet = Step();
        EXPECT_FALSE(quiet.drawn);
        EXPECT_EQ(quiet.idle, Redraw::kNever);
        c.change(*this);
        const Stepped changed = Step();
        EXPECT_EQ(changed.drawn, c.draws);
        // The scene must come to rest again after the change too, which for the particles means
        // once the effect is over.
        Settle();
    }
}

TEST_F(RedrawTest, ALoopWaitsUntilTheFirstRoutineWaitEnds) {
    Settle();
    waiter->StartRoutine(waiter->Seconds(2));
    // The wait starts at StartRoutine, before the tick, so one step of 1/60 s has already been
    // taken off the 2 seconds.
    EXPECT_NEAR(Step().idle, 2 - 1.0 / 60, 1e-9);
    waiter->StartRoutine(waiter->RealSeconds(1));
    EXPECT_NEAR(Step().idle, 1 - 1.0 / 60, 1e-9);  // the nearer of the two
    Time::SetTimeScale(0.25f);
    // WakeAt takes a moment on the real clock, not a duration. At a quarter of the speed the game
    // wait, with nearly 2 seconds left, is almost 8 real seconds away, so this wake-up comes
    // first.
    Redraw::WakeAt(Time::RealTimeSinceStartup() + 0.5);
    EXPECT_NEAR(Step().idle, 0.5 - 1.0 / 60, 1e-9);  // a wake-up asked for in that frame
    EXPECT_NEAR(Step().idle, 1 - 3.0 / 60, 1e-9);    // forgotten in the next
    Time::SetTimeScale(0);
    EXPECT_NEAR(Step().idle, 1 - 4.0 / 60, 1e-9);  // game time stands still: only real time is due
    EXPECT_TRUE(waiter->trace.empty());
}

TEST_F(RedrawTest, WaitsOnFramesOrConditionsKeepTheLoopRunning) {
    Settle();
    waiter->StartRoutine(waiter->Until());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Step().idle, 0);
    // The condition is tested during a tick: the next step finds it true and ends the routine, and
    // the one after that has nothing left to wait for.
    waiter->done = true;
    Step();
    EXPECT_EQ(Step().idle, Redraw::kNever);
    waiter->StartRoutine(waiter->Frames());
    EXPECT_EQ(Step().idle, 0);
    waiter->StopAllRoutines();
    // The request holds for one frame: the first step reports 0, the second is idle again.
    Redraw::KeepAwake();
    EXPECT_EQ(Step().idle, 0);
    EXPECT_EQ(Step().idle, Redraw::kNever);
}

TEST_F(RedrawTest, AnimationsKeepTheLoopRunningUntilTheyEndEvenWhileHoldingAKey) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Hold";
    clip->length = 0.5f;
    clip->opacity.keys = {{0, 1}, {0.5f, 1}};  // the colour it already has: nothing changes
    auto* anim = cell->AddComponent<Animation>();
    anim->AddClip(clip);
    // Registered paths outlive the scene, so they are cleared at the end of the test.
    TweenPaths::Register("Right", {{30, 0, 0}});
    Settle();
    anim->Play("Hold");
    PathTween::MoveAlongPath(root, "Right", 0.25f);
    // Counts the steps that ask for another frame at once. The clip holds one value, so the
    // comparison of drawings can't be what keeps the loop going.
    int frames = 0;
    while (Step().idle == 0 && frames < 100) ++frames;
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FALSE(root->GetComponent<PathTween>()->IsRunning());
    EXPECT_GE(frames, 29);  // half a second of 1/60 s frames
    EXPECT_LE(frames, 32);
    TweenPaths::Clear();
}

TEST_F(RedrawTest, AToastKeepsTheLoopRunningWhileItShowsAlsoWhenItHoldsStill) {
    SceneObject* body = SceneObject::Create("Toast", root);
    body->AddComponent<Image>();
    auto* toast = root->AddComponent<Toast>();
    toast->body = body;
    toast->label = body->AddComponent<Text>();
    toast->showSeconds = 1;
    // The fade lies within the second of showing: the count below expects about 60 frames, where a
    // fade of 6 frames added on top would give 66.
    toast->fadeSeconds = 0.1f;
    Settle();
    toast->Show("Saved");
    int frames = 0;
    while (Step().idle == 0 && frames < 200) ++frames;
    EXPECT_TRUE(toast->Current().empty());
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 62);
}

TEST_F(RedrawTest, TimeWaitedBetweenFramesEndsAWaitOnTimeWithAnOrdinaryFrame) {
    Settle();
    const int frame = Time::FrameCount();
    const double start = Time::Now();
    waiter->StartRoutine(waiter->Seconds(5));
    const double idle = Step().idle;
    // Pass moves the clocks on without running a frame: the frame count keeps the one step taken
    // above, and the routine, though due, has not run yet.
    Time::Pass(idle);
    EXPECT_EQ(Time::FrameCount(), frame + 1);
    EXPECT_TRUE(waiter->trace.empty());
    Step();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.f / 60);
    ASSERT_EQ(waiter->trace.size(), 1u);
    EXPECT_NEAR(Time::RealTimeSinceStartup(), Time::Now(), 1e-9);
    // 1/60 for the first step, 5 - 1/60 passed while idle and 1/60 for the last step add up to 5 +
    // 1/60.
    EXPECT_NEAR(Time::Now(), start + 5 + 1.0 / 60, 1e-9);
}

}  // namespace
