// The opacity pulse: the values written frame by frame, with game time and the overshoot
// dropped at each turn.
#include "game/ui/XTweenAlpha.h"

#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Widgets.h"

namespace {

// Opacities puts an Image and a tween on one object, steps the engine a frame at a time and
// collects the alpha after each step. The tests compare whole sequences with exact float equality,
// which works because the steps, such as 0.25 and 0.375, are exact binary fractions.
class XTweenAlphaTest : public testing_support::EngineFixture {
protected:
    std::vector<float> Opacities(bool initDirection, float duration, double frame, int frames) {
        auto* o = engine::SceneObject::Create("Glow");
        image = o->AddComponent<engine::Image>();
        image->color = engine::Color{0.2f, 0.4f, 0.6f, 0.5f};
        auto* tween = o->AddComponent<XTweenAlpha>();
        tween->m_eventObject = image;
        tween->m_initDirection = initDirection;
        tween->m_timeDelth = duration;
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1, frame);
            out.push_back(image->color.a);
        }
        return out;
    }
    // Null until Opacities runs; kept so that a test can check the other channels afterwards.
    engine::Image* image = nullptr;
};

TEST_F(XTweenAlphaTest, FadesInThenOutInQuarterSecondFrames) {
    EXPECT_EQ(Opacities(false, 1, 0.25, 10),
              (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f}));
    EXPECT_EQ(image->color.r, 0.2f) << "only the opacity changes";
    EXPECT_EQ(image->color.b, 0.6f);
}

TEST_F(XTweenAlphaTest, DefaultDirectionFadesOutFirst) {
    // The image starts at alpha 0.5, yet the first value is 0.75: the fade starts from 1, not from
    // the image's own opacity.
    EXPECT_EQ(Opacities(true, 1, 0.25, 5), (std::vector<float>{0.75f, 0.5f, 0.25f, 0, 0.25f}));
}

TEST_F(XTweenAlphaTest, OvershootIsDropped) {
    const auto a = Opacities(false, 1, 0.375, 5);
    // 0.375, 0.75, then 1.125 clamps to 1 and turns; the next fade starts again from 0.
    EXPECT_EQ(a, (std::vector<float>{0.375f, 0.75f, 1, 0.625f, 0.25f}));
}

TEST_F(XTweenAlphaTest, FollowsGameTime) {
    engine::Time::SetTimeScale(0.5f);
    // Each 0.25 s frame counts as 0.125 s of game time.
    EXPECT_EQ(Opacities(false, 1, 0.25, 4), (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f}));
}

}  // namespace
