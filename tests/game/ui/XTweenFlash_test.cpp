// The flip-book: its order across close and open, the strictly-greater switch time on the
// real-time clock, and the failure without sprites.
#include "game/ui/XTweenFlash.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Widgets.h"

namespace {

// SetUp builds a playing flip-book with three sprites and a delta of 0.25 s. Shown advances it in
// frames of 1/8 s and turns the displayed sprite back into an index, and tests that call it twice
// continue on the same clock.
class XTweenFlashTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* o = engine::SceneObject::Create("Flash");
        image = o->AddComponent<engine::Image>();
        flash = o->AddComponent<XTweenFlash>();
        flash->m_targetImage = image;
        flash->m_flashDelta = 0.25f;
        flash->m_isPlaying = true;
        for (int i = 0; i < 3; ++i) {
            auto texture = std::make_shared<engine::Texture>(10 + i, 20 + i);
            // Each sprite has its own size, so the resize check also tells which one is shown:
            // index 2 is 12 by 22.
            sprites.push_back(engine::Sprite::Create(texture, engine::Rect{0, 0, 10.f + i, 20.f + i},
                                                     engine::Vec2{0.5f, 0.5f}));
        }
        flash->m_sprites = sprites;
    }
    // The sprite shown after each of n frames of 1/8 s, as an index into `sprites`.
    std::vector<int> Shown(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            Frames(1, 0.125);
            // Stays -1 while the image shows none of the three sprites.
            int shown = -1;
            for (size_t s = 0; s < sprites.size(); ++s) {
                if (image->sprite == sprites[s]) shown = static_cast<int>(s);
            }
            out.push_back(shown);
        }
        return out;
    }

    engine::Image* image = nullptr;
    XTweenFlash* flash = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

TEST_F(XTweenFlashTest, SwitchesOnlyAfterMoreThanTheDelta) {
    // Switches at 0.375, 0.75, 1.125, ...: 0.25 and 0.625 are exactly one delta on.
    EXPECT_EQ(Shown(9), (std::vector<int>{-1, -1, 0, 0, 0, 1, 1, 1, 2}));
    EXPECT_EQ(image->Owner()->Size(), (engine::Vec2{12, 22})) << "resized to the sprite";
}

TEST_F(XTweenFlashTest, CloseAndOpenGoOnWithTheNextSprite) {
    EXPECT_EQ(Shown(6), (std::vector<int>{-1, -1, 0, 0, 0, 1}));
    flash->Close();
    // Parentheses make six copies of 1; braces would make the two values 6 and 1.
    EXPECT_EQ(Shown(6), (std::vector<int>(6, 1))) << "the sprite shown stays";
    flash->Open();
    // The last switch was at 0.75 s and the first frame after Open is at 1.625 s, so the next
    // sprite is due at once and 2 has no waiting frames before it.
    EXPECT_EQ(Shown(12), (std::vector<int>{2, 2, 2, 0, 0, 0, 1, 1, 1, 2, 2, 2}));
}

TEST_F(XTweenFlashTest, RunsOnRealTime) {
    engine::Time::SetTimeScale(0);
    // On scaled time the clock would stand still and all three values would be -1.
    EXPECT_EQ(Shown(3), (std::vector<int>{-1, -1, 0}));
}

TEST_F(XTweenFlashTest, WithoutSpritesEveryDueFrameFails) {
    flash->m_sprites.clear();
    Shown(4);
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_EQ(flash->Index(), 0);
    const auto errors = log.Lines(engine::LogChannel::Error);
    // A failed switch must not count as a switch: if 0.375 became the last switch time, the frame
    // at 0.5 would not be due and only one error would appear.
    EXPECT_EQ(errors.size(), 2u) << "frames at 0.375 and 0.5";
    EXPECT_TRUE(log.Contains("index (0) is out of range"));
}

}  // namespace
