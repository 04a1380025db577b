// The blurred screen and its frosted backdrop: the snapshot's size, where it is shown, and
// that it is taken before the screen shows itself.
#include "game/ui/XViewBlur.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "engine/graphics/Graphics.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "framework/XContext.h"
#include "framework/XUIInfo.h"
#include "framework/XUIManager.h"
#include "framework/XUIRegister.h"
#include "game/ui/XUIFrostedGlass.h"

namespace {

// The fixture replaces the camera's offscreen renderer with one that logs the requested size and
// which screens were active at that moment, then returns a plain texture. MakePanel builds a
// hidden screen with a frosted backdrop inside it. Tests enter that screen, directly or through
// the manager's Push, and then read the log and the picture component next to the glass.
class BlurPanel : public engine::ComponentOf<BlurPanel, XViewBlur> {};
class PlainPanel : public engine::ComponentOf<PlainPanel, Corvane::XView> {};

// The flags are read during the render call, so they show what was active when the picture was
// taken, not after the screen had opened.
struct Snapshot {
    int w, h;
    bool boardShown, panelShown;
};

class XViewBlurTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Corvane::XUIInfo::Clear();
        engine::Screen::SetSize(1080, 1920);
        engine::Camera::SetOffscreenRenderer([this](int w, int h) {
            // Most tests leave board null, and a missing object counts as not shown.
            snapshots.push_back({w, h, board && board->ActiveSelf(), panel && panel->ActiveSelf()});
            return std::make_shared<engine::Texture>(w, h);
        });
    }
    void TearDown() override {
        // The renderer is set on the Camera class and its lambda captures this, so it has to go
        // before the fixture is destroyed.
        engine::Camera::SetOffscreenRenderer(nullptr);
        // The size is shared by all tests, and the truncation test leaves it at 20 by 20.
        engine::Screen::SetSize(1080, 1920);
        Corvane::XUIInfo::Clear();
        EngineFixture::TearDown();
    }
    // A hidden blurred screen whose backdrop sits two levels down.
    BlurPanel* MakePanel(engine::SceneObject* parent, XUIFrostedGlass::EType type) {
        panel = engine::SceneObject::Create("GameOverPanel", parent);
        // Hidden from the start, so an active panel in a snapshot could only mean that the screen
        // showed itself first.
        panel->SetActive(false);
        auto* view = panel->AddComponent<BlurPanel>();
        // The inner call runs first, giving GameOverPanel, then Frame, then Backdrop.
        auto* backdrop = engine::SceneObject::Create("Backdrop", engine::SceneObject::Create("Frame", panel));
        // The picture component has to match m_type, which selects whether the glass fills an
        // Image or a RawImage.
        if (type == XUIFrostedGlass::EType::Image) {
            backdrop->AddComponent<engine::Image>();
        } else {
            backdrop->AddComponent<engine::RawImage>();
        }
        glass = backdrop->AddComponent<XUIFrostedGlass>();
        glass->m_type = type;
        return view;
    }

    std::vector<Snapshot> snapshots;
    engine::SceneObject* board = nullptr;
    engine::SceneObject* panel = nullptr;
    XUIFrostedGlass* glass = nullptr;
    std::shared_ptr<Corvane::XContext> context = Corvane::XContext::Create("GameOverPanel");
};

TEST_F(XViewBlurTest, SnapshotIsTheScreenTimesTheFactorTruncated) {
    MakePanel(nullptr, XUIFrostedGlass::EType::Image);
    struct Case {
        int screenW, screenH;
        float factor;
        int w, h;
    };
    // 1080 x 0.03125 is 33.75 and gives 33, where rounding would give 34. On a 20-pixel screen
    // 0.625 becomes 0, so a size of zero is possible.
    for (const Case& c : {Case{1080, 1920, 0.03125f, 33, 60}, Case{1079, 1921, 0.03125f, 33, 60},
                          Case{1080, 1920, 0.1f, 108, 192}, Case{20, 20, 0.03125f, 0, 0}}) {
        engine::Screen::SetSize(c.screenW, c.screenH);
        glass->m_glassFactor = c.factor;
        // No snapshot has been taken here: the size follows the current screen and factor at each
        // call.
        EXPECT_EQ(glass->Width(), c.w) << c.screenW << " x " << c.factor;
        EXPECT_EQ(glass->Height(), c.h) << c.screenH << " x " << c.factor;
    }
}

TEST_F(XViewBlurTest, ImageShowsASpriteOfTheWholeSnapshot) {
    BlurPanel* view = MakePanel(nullptr, XUIFrostedGlass::EType::Image);
    view->OnEnter(context.get());
    // Stops the test here if nothing was logged, since the next lines index the first entry.
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].w, 33);
    EXPECT_EQ(snapshots[0].h, 60);
    const auto& sprite = glass->Owner()->GetComponent<engine::Image>()->sprite;
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 33, 60}));
    EXPECT_EQ(sprite->pivot, (engine::Vec2{0, 0}));
    ASSERT_NE(sprite->texture, nullptr);
    // The small texture is stretched over a much larger area: clamping keeps opposite edges from
    // bleeding into each other, and linear filtering smooths the enlarged pixels.
    EXPECT_EQ(sprite->texture->GetWrap(), engine::Texture::Wrap::Clamp);
    EXPECT_EQ(sprite->texture->GetFilter(), engine::Texture::Filter::Linear);
}

TEST_F(XViewBlurTest, RawImageShowsTheTexture) {
    BlurPanel* view = MakePanel(nullptr, XUIFrostedGlass::EType::RawImage);
    view->OnEnter(context.get());
    const auto& texture = glass->Owner()->GetComponent<engine::RawImage>()->texture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 33);
    EXPECT_EQ(texture->Height(), 60);
}

TEST_F(XViewBlurTest, EveryEnterTakesANewSnapshot) {
    BlurPanel* view = MakePanel(nullptr, XUIFrostedGlass::EType::Image);
    view->OnEnter(context.get());
    // This copy shares ownership and keeps the first sprite alive, so the second cannot reuse its
    // address and compare equal by chance.
    auto first = glass->Owner()->GetComponent<engine::Image>()->sprite;
    view->OnExit(context.get());
    Frames(1);
    view->OnEnter(context.get());
    EXPECT_EQ(snapshots.size(), 2u);
    EXPECT_NE(glass->Owner()->GetComponent<engine::Image>()->sprite, first);
}

TEST_F(XViewBlurTest, GlassIsSearchedUntilFoundThenKept) {
    panel = engine::SceneObject::Create("GameOverPanel");
    panel->SetActive(false);
    auto* view = panel->AddComponent<BlurPanel>();
    // A search that finds nothing must not be remembered, or the glass added below would never be
    // found.
    EXPECT_EQ(view->Glass(), nullptr);
    auto* child = engine::SceneObject::Create("Backdrop", panel);
    child->SetActive(false);
    auto* found = child->AddComponent<XUIFrostedGlass>();
    EXPECT_EQ(view->Glass(), found) << "inactive objects are searched too";
    engine::SceneObject::Create("Other", panel)->AddComponent<XUIFrostedGlass>();
    EXPECT_EQ(view->Glass(), found);
}

TEST_F(XViewBlurTest, BlurredScreenIsNotInItsOwnBackdrop) {
    engine::Scene::BeginLoad();
    auto* reg = engine::SceneObject::Create("UIRegister");
    auto* canvas = engine::SceneObject::Create("Canvas");
    // Stored in the fixture's member rather than a local, because the renderer reads it to fill
    // boardShown.
    board = engine::SceneObject::Create("GamePanel", canvas);
    auto* game = board->AddComponent<PlainPanel>();
    BlurPanel* over = MakePanel(canvas, XUIFrostedGlass::EType::Image);
    reg->AddComponent<Corvane::XUIRegister>(std::vector<Corvane::XView*>{game, over});
    engine::Scene::EndLoad();
    auto* manager = engine::SceneObject::Create("GameManager")->AddComponent<Corvane::XUIManager>();

    manager->Push("GamePanel");
    // GamePanel stays open underneath, so the snapshot must contain the board but not the panel
    // being opened, which is active only once Push has returned.
    manager->Push("GameOverPanel");
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_TRUE(snapshots[0].boardShown);
    EXPECT_FALSE(snapshots[0].panelShown);
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(XViewBlurTest, WithoutARendererThePictureStays) {
    // Undoes the renderer installed by SetUp; entering must still show the screen, only without a
    // new picture.
    engine::Camera::SetOffscreenRenderer(nullptr);
    BlurPanel* view = MakePanel(nullptr, XUIFrostedGlass::EType::Image);
    view->OnEnter(context.get());
    EXPECT_EQ(glass->Owner()->GetComponent<engine::Image>()->sprite, nullptr);
    EXPECT_TRUE(panel->ActiveSelf());
}

}  // namespace
