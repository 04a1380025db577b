#include "game/scene/GameOverPanelScene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "game/scene/PanelParts.h"
#include "game/scene/SceneKit.h"
#include "game/view/XGameOverPanel.h"

using namespace scene::panel;

namespace {

constexpr float kExitDelta = 0.2f;
// Its foot leaves room below Shortest, under the buttons' captions.
constexpr engine::Vec2 kCardSize{900, 1160};

// Star slots on the card (card space); the middle one sits higher and is larger.
constexpr std::array<engine::Vec3, 3> kSlots{{{-240, 310, 0}, {0, 350, 0}, {240, 310, 0}}};
constexpr std::array<float, 3> kStarSize{180, 230, 180};
// Stars wait above the top of the screen, so a star that is not earned is never seen.
constexpr std::array<engine::Vec3, 3> kStarts{{{-420, 1190, 0}, {0, 1240, 0}, {420, 1190, 0}}};
// A bend for each flight, so the stars swoop in from the sides instead of dropping straight.
constexpr std::array<engine::Vec3, 3> kBends{{{-520, 680, 0}, {260, 800, 0}, {520, 680, 0}}};

// The star's flight clip: large and spinning at the top, settling into its slot with a bump
// as it lands. Length matches the one-second flight.
std::shared_ptr<engine::AnimationClip> StarClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Fly";
    clip->length = 1.0f;
    const engine::AnimationCurve scale{{{0, 2.1f}, {0.82f, 0.92f}, {0.9f, 1.22f}, {1.0f, 1}}};
    clip->scaleX = scale;
    clip->scaleY = scale;
    clip->rotationZ = {{{0, -300}, {0.82f, 0}}};
    return clip;
}

engine::SceneObject* MakeStar(engine::SceneObject* card, size_t i) {
    const std::string n = std::to_string(i + 1);
    auto* star = scene::MakeImage(card, "Star" + n, "ui/star", {kStarts[i].x, kStarts[i].y},
                                  {kStarSize[i], kStarSize[i]})
                     ->Owner();
    auto* animation = star->AddComponent<engine::Animation>();
    animation->AddClip(StarClip());
    animation->defaultClip = "Fly";
    auto* burst = star->AddComponent<engine::ParticleEffect>();
    // Pale gold and fairly large: small dim sparks turn grey over the night-blue card.
    burst->count = 36;
    burst->lifetime = 0.6f;
    burst->speed = 560;
    burst->size = 30;
    burst->color = engine::Color::Hex(0xfff1b8);
    burst->seed = static_cast<unsigned>(7 + i);
    engine::TweenPaths::Register("path" + n, std::vector<engine::Vec3>{kStarts[i], kBends[i], kSlots[i]});
    return star;
}

}  // namespace

XGameOverPanel* BuildGameOverPanel(engine::SceneObject* canvas) {
    engine::SceneObject* root = MakeScreenRoot(canvas, "GameOverPanel");
    MakeFrostedBackdrop(root);

    auto* card = scene::MakeImage(root, "Card", "ui/panel", {0, 0}, kCardSize, kDusk)->Owner();

    auto* ribbon = scene::MakeImage(card, "Ribbon", "ui/button", {0, 570}, {720, 170}, kGlow);
    auto* ribbonAnimation = ribbon->Owner()->AddComponent<engine::Animation>();
    ribbonAnimation->AddClip(RibbonClip());
    ribbonAnimation->defaultClip = "Show";
    MakeLabel(ribbon->Owner(), "Title", "LevelClear", {0, 0}, {680, 150}, 72, kInk);

    for (size_t i = 0; i < kSlots.size(); ++i) {
        scene::MakeImage(card, "Slot" + std::to_string(i + 1), "ui/star_empty", {kSlots[i].x, kSlots[i].y},
                         {kStarSize[i], kStarSize[i]}, engine::Color{1, 1, 1, 0.9f});
    }

    auto* step = scene::MakeText(card, "Step", "", {0, 80}, {800, 100}, 66, kCream);
    auto* best = scene::MakeText(card, "BestStep", "", {0, -20}, {800, 80}, 48, kMist);
    auto* kept = scene::MakeText(card, "Kept", "", {0, -100}, {820, 70}, 40, kGlow);

    auto* view = root->AddComponent<XGameOverPanel>();
    view->m_exitDelta = kExitDelta;
    view->m_textStep = step;
    view->m_textBestStep = best;
    view->m_textKept = kept;
    view->m_image = ribbon;

    auto* buttons = scene::MakeNode(card, "Buttons", {0, -270}, {kCardSize.x, 300});
    MakeIconButton(buttons, "RestartButton", {-280, 20}, {220, 130}, "ui/icon_restart", "Restart", kCream,
                   [view] { view->OnRestartGame(); })
        ->shortcut = engine::Key::R;
    // Back goes on, as Next does: the level is cleared, there is nothing to go back to.
    engine::Button* next = MakeIconButton(buttons, "NextButton", {0, 30}, {290, 150}, "ui/icon_next", "Next",
                                          kGlow, [view] { view->OnNextGame(); });
    next->cancel = true;
    next->focusFirst = true;
    MakeIconButton(buttons, "GameCenterButton", {280, 20}, {220, 130}, "ui/icon_gamecenter", "Ranking",
                   kCream, [view] { view->OnGameCenter(); });
    MakeCaptionButton(buttons, "ShortestButton", {0, -190}, {300, 74}, "", "Shortest", 38,
                      engine::Color::Hex(0x34427a), kCream, [view] { view->OnShowShortest(); })
        ->shortcut = engine::Key::S;
    view->m_buttons = buttons;

    // Last children of the card: the stars fly over everything on it.
    for (size_t i = 0; i < view->m_stars.size(); ++i) view->m_stars[i] = MakeStar(card, i);
    return view;
}
