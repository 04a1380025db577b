// Animation: curves, clips sampled by game time, triggers, particle bursts, path tweens.
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Redraw.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

using AnimationTest = testing_support::EngineFixture;

// Between two keys the value is interpolated: at 0.75, halfway from (0.5, 10) to (1, 20), it is
// 15. Two keys at the same time make a step: at exactly 1 the earlier key's 20 counts, and after
// it the curve runs from 40, so 1.5 gives 20 again on the way down to 0.
TEST(AnimationCurve, IsPiecewiseLinearAndHeldAtBothEnds) {
    const AnimationCurve c{{{0.5f, 10}, {1, 20}, {1, 40}, {2, 0}}};
    const struct {
        float t, expected;
    } cases[] = {{-1, 10}, {0.5f, 10}, {0.75f, 15}, {1, 20}, {1.5f, 20}, {2, 0}, {3, 0}};
    for (const auto& c2 : cases) EXPECT_FLOAT_EQ(c.Evaluate(c2.t), c2.expected) << "t=" << c2.t;
    // A single key holds its value at all times, and a curve without keys evaluates to 0 instead
    // of failing.
    EXPECT_FLOAT_EQ((AnimationCurve{{{0, 7}}}.Evaluate(5)), 7);
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(5), 0);
}

// Builds a new clip on each call, so a test may change its own. The turn is over at 0.25 s, half
// the clip's length, and scaleY has no keys; the tests below rely on both.
std::shared_ptr<AnimationClip> OpenClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Open";
    clip->length = 0.5f;
    clip->opacity.keys = {{0, 0}, {0.5f, 1}};
    clip->scaleX.keys = {{0, 0.5f}, {0.5f, 1}};
    clip->rotationZ.keys = {{0, 90}, {0.25f, 0}};
    return clip;
}

TEST_F(AnimationTest, AClipSetsItsPropertiesFrameByFrameAndStopsAtItsEnd) {
    SceneObject* cell = SceneObject::Create("Cell");
    auto* image = cell->AddComponent<Image>();
    auto* anim = cell->AddComponent<Animation>();
    anim->AddClip(OpenClip());
    Frames(1);

    EXPECT_FALSE(anim->Play("Missing"));
    ASSERT_TRUE(anim->Play("Open"));
    // Time 0 is applied at once, so the first drawn frame already shows it.
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_FLOAT_EQ(cell->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(cell->LocalScale().y, 1) << "a curve without keys leaves its property alone";
    EXPECT_FLOAT_EQ(cell->LocalEulerAngles().z, 90);

    // Each step is a quarter of the 0.5 s clip, so opacity rises by 0.25 a step and the clip is
    // still playing at 0.375 s.
    const float alphas[] = {0.25f, 0.5f, 0.75f};
    for (float a : alphas) {
        Frames(1, 0.125);
        EXPECT_FLOAT_EQ(image->color.a, a);
        EXPECT_TRUE(anim->IsPlaying("Open"));
    }
    // At 0.375 s the rotation is past its last key at 0.25 s, so it holds that key's 0 while the
    // other curves still run.
    EXPECT_FLOAT_EQ(cell->LocalEulerAngles().z, 0);
    Frames(1, 0.2);  // past the end: the last keys hold
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_FLOAT_EQ(cell->LocalScale().x, 1);
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(AnimationTest, StopKeepsTheLastValuesAndPlayRestarts) {
    SceneObject* cell = SceneObject::Create("Cell");
    auto* image = cell->AddComponent<Image>();
    auto* anim = cell->AddComponent<Animation>();
    anim->AddClip(OpenClip());
    anim->defaultClip = "Open";
    ASSERT_TRUE(anim->Play());
    // Two steps reach 0.25 s, half of the clip, hence the opacity of 0.5. The two steps after Stop
    // would have brought it to 1 had the clip gone on.
    Frames(2, 0.125);
    anim->Stop();
    Frames(2, 0.125);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    // Play without a name takes defaultClip. It starts from time 0 and not from where Stop left
    // it, and applies that time at once, with no frame in between.
    anim->Play();
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_FLOAT_EQ(anim->Elapsed(), 0);
}

TEST_F(AnimationTest, LoopingClipsOnAChildTarget) {
    SceneObject* root = SceneObject::Create("Star");
    SceneObject* glow = SceneObject::Create("Glow", SceneObject::Create("Body", root));
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Pulse";
    clip->length = 1;
    clip->loop = true;
    // The target is a path of child names below the object that holds the Animation. The clip
    // moves only that child; the root stays at 0.
    clip->target = "Body/Glow";
    clip->positionY.keys = {{0, 0}, {1, 100}};
    auto* anim = root->AddComponent<Animation>();
    anim->AddClip(clip);
    anim->defaultClip = "Pulse";
    anim->playAutomatically = true;
    // The frame that starts the clip adds none of its own time. The three after it make 1.5 s,
    // which wraps to 0.5 s and height 50; with the first counted too, it would be 2 s, the very
    // end of a round.
    Frames(1, 0.5);  // starts in its first frame
    Frames(3, 0.5);
    EXPECT_TRUE(anim->IsPlaying("Pulse"));
    EXPECT_FLOAT_EQ(glow->LocalPosition().y, 50);  // 1.5 s into a 1 s loop
    EXPECT_FLOAT_EQ(root->LocalPosition().y, 0);
}

TEST_F(AnimationTest, ADecorativeLoopRestsAtItsStartAfterItsCyclesAndLetsTheLoopSleep) {
    SceneObject* tile = SceneObject::Create("Tile");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Breathe";
    clip->length = 1;
    clip->loop = true;
    clip->cycles = 2;
    clip->scaleX.keys = {{0, 1}, {0.5f, 1.5f}, {1, 1}};
    auto* anim = tile->AddComponent<Animation>();
    anim->AddClip(clip);
    anim->Play("Breathe");
    Frames(1, 0.25);
    // 1.25 s is 0.25 s into the second cycle, halfway from scale 1 to 1.5.
    Frames(4, 0.25);  // 1.25 s: the second cycle
    EXPECT_FLOAT_EQ(tile->LocalScale().x, 1.25f);
    EXPECT_EQ(Redraw::IdleSeconds(), 0) << "moving: the next frame is wanted";
    Frames(4, 0.25);  // 2.25 s: past both cycles, at rest where it began
    EXPECT_FLOAT_EQ(tile->LocalScale().x, 1);
    // A resting loop still counts as playing, so IsPlaying cannot tell whether anything moves; the
    // scale and the idle time do. A clip still moving would have scale 1.25 at 2.25 s.
    EXPECT_TRUE(anim->IsPlaying("Breathe"));
    (void)Redraw::IdleSeconds();
    Frames(1, 0.25);
    EXPECT_EQ(Redraw::IdleSeconds(), Redraw::kNever) << "resting: nothing is due";
    EXPECT_FLOAT_EQ(tile->LocalScale().x, 1);
    anim->Play("Breathe");  // played again, it breathes again
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(tile->LocalScale().x, 1.25f);
}

TEST_F(AnimationTest, AnimatorTriggersPlayTheirClips) {
    SceneObject* panel = SceneObject::Create("Panel");
    panel->AddComponent<Image>();
    auto* anim = panel->AddComponent<Animation>();
    anim->AddClip(OpenClip());
    auto* animator = panel->AddComponent<Animator>();
    animator->triggers["IsOpen"] = "Open";
    animator->SetTrigger("IsOpen");
    // A trigger with no clip mapped to it is counted all the same, but plays nothing and leaves
    // the running clip alone.
    animator->SetTrigger("Unknown");
    EXPECT_TRUE(anim->IsPlaying("Open"));
    EXPECT_EQ(animator->TriggerCount("IsOpen"), 1);
    EXPECT_EQ(animator->TriggerCount("Unknown"), 1);
    EXPECT_EQ(animator->TriggerCount("Never"), 0);
}

TEST_F(AnimationTest, ParticleBurstsLiveForTheirLifetimeAndRepeatExactly) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    auto* pa = a->AddComponent<ParticleEffect>();
    auto* pb = b->AddComponent<ParticleEffect>();
    Frames(1);
    pa->Play();
    pb->Play();
    ASSERT_EQ(pa->Particles().size(), 24u);
    Frames(3, 0.1);
    EXPECT_TRUE(pa->IsPlaying());
    // Both bursts started in the same frame, so any difference between them would come from
    // randomness that is not repeatable.
    for (size_t i = 0; i < pa->Particles().size(); ++i) {
        EXPECT_EQ(pa->Particles()[i].position, pb->Particles()[i].position);
    }
    // Compares squared distances: more than 10 units from the start.
    EXPECT_GT(pa->Particles()[0].position.x * pa->Particles()[0].position.x +
                  pa->Particles()[0].position.y * pa->Particles()[0].position.y,
              100.f)
        << "particles fly out";
    Frames(6, 0.1);
    EXPECT_FALSE(pa->IsPlaying());
    pa->Play();
    EXPECT_EQ(pa->PlayCount(), 2);
    EXPECT_TRUE(pa->IsPlaying());
}

TEST_F(AnimationTest, APathTweenMovesEvenlyByDistanceFromWhereTheObjectStands) {
    // The registered paths are shared by the whole process, so the test clears them before and
    // after.
    TweenPaths::Clear();
    TweenPaths::Register("path1", {{100, 0, 0}, {100, 100, 0}});
    SceneObject* star = SceneObject::Create("Star");
    Frames(1);
    EXPECT_FALSE(PathTween::MoveAlongPath(star, "path9", 1));
    EXPECT_TRUE(log.Contains("MoveAlongPath refused: there is no tween path named \"path9\""));
    ASSERT_TRUE(PathTween::MoveAlongPath(star, "path1", 1));
    auto* tween = star->GetComponent<PathTween>();
    ASSERT_NE(tween, nullptr);
    // The object's own position is the first point, so the way is (0, 0), (100, 0), (100, 100),
    // 200 units in 1 s. Each quarter second covers 50 of them.
    const Vec3 expected[] = {{50, 0, 0}, {100, 0, 0}, {100, 50, 0}, {100, 100, 0}};
    for (const Vec3& p : expected) {
        EXPECT_TRUE(tween->IsRunning());
        Frames(1, 0.25);
        EXPECT_EQ(star->LocalPosition(), p);
    }
    EXPECT_FALSE(tween->IsRunning());

    // Again from the end point, by the same component: back down to the path's first
    // point, half-way, then up again.
    ASSERT_TRUE(PathTween::MoveAlongPath(star, "path1", 0.5f));
    EXPECT_EQ(star->GetComponent<PathTween>(), tween);
    // From (100, 100) the way down and up again is also 200 units, now in 0.5 s, so 0.25 s reaches
    // the turning point.
    Frames(1, 0.25);
    EXPECT_EQ(star->LocalPosition(), (Vec3{100, 0, 0}));
    // No duration: straight to the end.
    star->SetLocalPosition({});
    ASSERT_TRUE(PathTween::MoveAlongPath(star, "path1", 0));
    // No frame has run since the call: a tween of zero duration sets the end position within
    // MoveAlongPath itself.
    EXPECT_EQ(star->LocalPosition(), (Vec3{100, 100, 0}));
    EXPECT_FALSE(tween->IsRunning());
    TweenPaths::Clear();
}

// With less motion asked for, a star's flight and pop-in keep their time and end where they
// always end, but nothing travels, scales or turns on the way; fades still play, and a
// burst stays where it starts for its whole life.
TEST_F(AnimationTest, LessMotionKeepsTimingsFadesAndEndStatesButHoldsStill) {
    // Reduced motion is a process-wide setting. The destructor turns it off even when an ASSERT
    // leaves the test early, so later tests move as usual.
    struct Reset {
        ~Reset() { Application::SetReducedMotion(false); }
    } reset;
    Application::SetReducedMotion(true);
    TweenPaths::Clear();
    TweenPaths::Register("path1", {{100, 0, 0}, {100, 100, 0}});
    SceneObject* star = SceneObject::Create("Star");
    auto* image = star->AddComponent<Image>();
    auto* anim = star->AddComponent<Animation>();
    anim->AddClip(OpenClip());  // fades in, scales up from half, turns from 90 degrees
    auto* burst = star->AddComponent<ParticleEffect>();
    Frames(1);

    ASSERT_TRUE(PathTween::MoveAlongPath(star, "path1", 1));
    ASSERT_TRUE(anim->Play("Open"));
    burst->Play();
    auto* tween = star->GetComponent<PathTween>();
    // The checks come before each step, so they see 0, 0.125 and 0.25 s. Position, scale and
    // rotation have their end values from the first pass on, while opacity goes 0, 0.25, 0.5.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(star->LocalPosition(), (Vec3{100, 100, 0})) << "frame " << frame;
        EXPECT_FLOAT_EQ(star->LocalScale().x, 1) << "frame " << frame;
        EXPECT_FLOAT_EQ(star->LocalEulerAngles().z, 0) << "frame " << frame;
        EXPECT_FLOAT_EQ(image->color.a, 0.25f * static_cast<float>(frame)) << "the fade plays on";
        EXPECT_TRUE(tween->IsRunning());
        EXPECT_TRUE(anim->IsPlaying("Open"));
        for (const auto& p : burst->Particles()) EXPECT_EQ(p.position, (Vec2{0, 0}));
        Frames(1, 0.125);
    }
    Frames(1, 0.25);  // 0.5 s in: the clip is over, the flight is not
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_TRUE(tween->IsRunning());
    EXPECT_TRUE(burst->IsPlaying());
    // The steps so far add up to 0.625 s; these four bring it to 1.125 s, past the flight's 1 s.
    Frames(4, 0.125);
    EXPECT_FALSE(tween->IsRunning()) << "the flight ends at its time";
    EXPECT_EQ(star->LocalPosition(), (Vec3{100, 100, 0}));
    EXPECT_FALSE(burst->IsPlaying()) << "the burst lives its lifetime";

    // A loop rests where each round begins.
    auto looping = std::make_shared<AnimationClip>(*OpenClip());
    looping->name = "Breathe";
    looping->loop = true;
    // The peak of 1.2 lies at 0.25 s, just where the check below samples, so a loop that still
    // moved would show there.
    looping->scaleX.keys = {{0, 1}, {0.25f, 1.2f}, {0.5f, 1}};
    anim->AddClip(looping);
    ASSERT_TRUE(anim->Play("Breathe"));
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(star->LocalScale().x, 1);
    EXPECT_TRUE(anim->IsPlaying("Breathe"));
    TweenPaths::Clear();
}

}  // namespace
