// The small self-running widgets: the size follower, the frame-rate readout, the pinned
// object and the tutorial's hand.
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "engine/anim/Animation.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Gui.h"
#include "game/ui/XAutoAdaptation.h"
#include "game/ui/XHande.h"
#include "game/ui/XObjectStatic.h"
#include "game/ui/XShowFPS.h"

namespace {

using testing_support::EngineFixture;

class WidgetsTest : public EngineFixture {};

// The margins of both sides are added to the target's size: 300 + 10 + 10 = 320 and 200 + 5 + 5 =
// 210. After the resize it is 100 + 20 = 120 and 50 + 10 = 60.
TEST_F(WidgetsTest, AdaptationAddsTheMarginsAndFollowsTheTarget) {
    auto* target = engine::SceneObject::Create("Target");
    target->SetSize({300, 200});
    auto* frame = engine::SceneObject::Create("Frame");
    frame->SetLocalPosition({5, 6, 0});
    auto* adapt = frame->AddComponent<XAutoAdaptation>();
    adapt->m_target = target;
    adapt->m_paddingLeft = 10;
    adapt->m_paddingRight = 10;
    adapt->m_paddingTop = 5;
    adapt->m_paddingBottom = 5;
    Frames(1);
    EXPECT_EQ(frame->Size(), (engine::Vec2{320, 210}));
    target->SetSize({100, 50});
    // Resizing the target does not reach the frame at once; the follower picks up the new size on
    // the next frame.
    EXPECT_EQ(frame->Size(), (engine::Vec2{320, 210}));
    Frames(1);
    EXPECT_EQ(frame->Size(), (engine::Vec2{120, 60}));
    // Only the size follows. The frame keeps the position it was given.
    EXPECT_EQ(frame->LocalPosition(), (engine::Vec3{5, 6, 0}));
}

// Driven by hand, so that the start reads the clock at 0 and the frames come after it.
TEST_F(WidgetsTest, FrameRateReadoutRefreshesAfterTheInterval) {
    auto* fps = engine::SceneObject::Create("FPS")->AddComponent<XShowFPS>();
    fps->Start();
    // Five steps bring the clock to 0.5 s, which is not yet enough for a first value, so the text
    // stays empty.
    for (int i = 1; i <= 5; ++i) {
        engine::Time::Advance(0.1);
        fps->Update();
        EXPECT_EQ(fps->FrameFps(), "") << "frame at " << engine::Time::RealTimeSinceStartup();
    }
    engine::Gui::Clear();
    fps->OnGUI();
    ASSERT_EQ(engine::Gui::Labels().size(), 1u);
    // The label is drawn even before there is a value, with nothing after the prefix.
    EXPECT_EQ(engine::Gui::Labels()[0].text, "FPS : ");

    // The sixth frame brings the clock to 0.6 s, and 6 frames / 0.6 s gives 10.00.
    engine::Time::Advance(0.1);
    fps->Update();
    EXPECT_EQ(fps->FrameFps(), "10.00");
    engine::Gui::Clear();
    fps->OnGUI();
    ASSERT_EQ(engine::Gui::Labels().size(), 1u);
    const auto& label = engine::Gui::Labels()[0];
    EXPECT_EQ(label.text, "FPS : 10.00");
    EXPECT_EQ(label.color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(label.fontSize, 40);
    EXPECT_EQ(label.rect.x, 0);
    EXPECT_EQ(label.rect.y, 0);
    engine::Gui::Clear();

    // The count starts again from the refresh: 3 frames in the next 0.6 s.
    for (int i = 0; i < 2; ++i) {
        engine::Time::Advance(0.2);
        fps->Update();
    }
    // Only 0.4 s have passed since the refresh, so the old value stays. The third frame makes it 3
    // / 0.6 = 5.00.
    EXPECT_EQ(fps->FrameFps(), "10.00");
    engine::Time::Advance(0.2);
    fps->Update();
    EXPECT_EQ(fps->FrameFps(), "5.00");
}

// A time scale of 0 would freeze a readout based on game time. One frame each 0.25 s of real time
// must still read 4.00.
TEST_F(WidgetsTest, FrameRateReadoutUsesRealTime) {
    auto* fps = engine::SceneObject::Create("FPS")->AddComponent<XShowFPS>();
    fps->Start();
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 3; ++i) {
        engine::Time::Advance(0.25);
        fps->Update();
    }
    EXPECT_EQ(fps->FrameFps(), "4.00");
}

TEST_F(WidgetsTest, PinnedObjectKeepsItsStartingWorldPosition) {
    auto* parent = engine::SceneObject::Create("Layout");
    auto* pinned = engine::SceneObject::Create("Pinned", parent);
    pinned->SetLocalPosition({10, 20, 0});
    pinned->AddComponent<XObjectStatic>();
    // This frame lets the component note where it starts, so it has to run before the parent
    // moves. The parent is still at the origin, so local and world position agree.
    Frames(1);
    parent->SetLocalPosition({300, -40, 0});
    Frames(1);
    EXPECT_EQ(pinned->Position(), (engine::Vec3{10, 20, 0}));
    // The local position makes up for the parent's move: 10 - 300 = -290 and 20 + 40 = 60.
    EXPECT_EQ(pinned->LocalPosition(), (engine::Vec3{-290, 60, 0}));
}

class XHandeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* parent = engine::SceneObject::Create("Tutorial");
        // The parent is off the origin so that local and world positions differ. A hand placed
        // locally at {30, 40} would end up at {130, 140}.
        parent->SetLocalPosition({100, 100, 0});
        hand = engine::SceneObject::Create("Hand", parent);
        // The hand starts hidden, so a test that finds it active knows that Open did it.
        hand->SetActive(false);
        animation = hand->AddComponent<engine::Animation>();
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "Point";
        clip->loop = true;
        animation->AddClip(clip);
        animation->defaultClip = "Point";
        hande = hand->AddComponent<XHande>();
        hande->m_animation = animation;
    }
    engine::SceneObject* hand = nullptr;
    engine::Animation* animation = nullptr;
    XHande* hande = nullptr;
};

TEST_F(XHandeTest, OpenShowsMovesAndPlays) {
    hande->Open({30, 40, 0});
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_EQ(hand->Position(), (engine::Vec3{30, 40, 0}));
    EXPECT_TRUE(animation->IsPlaying("Point"));
    // Opening again while already open only moves the hand; no Stop is needed in between.
    hande->Open({-5, 7, 0});
    EXPECT_EQ(hand->Position(), (engine::Vec3{-5, 7, 0}));
    EXPECT_TRUE(hand->ActiveSelf());
}

TEST_F(XHandeTest, StopHidesAndStops) {
    hande->Open({30, 40, 0});
    Frames(2);
    hande->Stop();
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FALSE(animation->IsPlaying());
    // Stopping a hand that is already hidden must be harmless and leave it hidden.
    hande->Stop();
    EXPECT_FALSE(hand->ActiveSelf());
}

}  // namespace
