/*
 * Builds the ending screen and hands its view the parts that move. The card, halo, star and ribbon
 * each get an animation with one default clip and are collected in m_animated; the fireworks are
 * collected in m_fireworks. Nothing is played here. The view is created before the buttons because
 * their handlers capture it.
 */
#include "game/scene/EndingPanelScene.h"

#include <array>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "game/scene/PanelParts.h"
#include "game/scene/SceneKit.h"
#include "game/view/XEndingPanel.h"

using namespace scene::panel;

namespace {

constexpr float kExitDelta = 0.2f;
constexpr engine::Vec2 kCardSize{900, 1240};

struct Firework {
    engine::Vec2 at;
    engine::Color color;
};
// Around the card and over it, warm and cool in turn, the last one the largest.
const std::array<Firework, 6> kFireworks{{
    {{-300, 760}, engine::Color::Hex(0xffd34d)},
    {{320, 640}, engine::Color::Hex(0xc4f3ec)},
    {{-340, 260}, engine::Color::Hex(0xffd7e9)},
    {{340, 180}, engine::Color::Hex(0xfff1b8)},
    {{-200, -120}, engine::Color::Hex(0xd6e4ff)},
    {{0, 560}, engine::Color::Hex(0xffe6ad)},
}};

// The big star: it arrives spinning from far away and settles with a bump.
std::shared_ptr<engine::AnimationClip> StarClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Arrive";
    clip->length = 0.9f;
    // Grows from a tenth to 1.15 at 0.6 s, dips to 0.95 and rests at 1 exactly when the clip ends.
    // The spin below reaches zero at the same 0.6 s, so the bump happens with the star upright.
    const engine::AnimationCurve scale{{{0, 0.1f}, {0.6f, 1.15f}, {0.75f, 0.95f}, {0.9f, 1}}};
    clip->scaleX = scale;
    clip->scaleY = scale;
    clip->rotationZ = {{{0, -220}, {0.6f, 0}}};
    clip->opacity = {{{0, 0}, {0.3f, 1}}};
    return clip;
}

// The halo behind it breathes for as long as the screen is open.
std::shared_ptr<engine::AnimationClip> HaloClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Glow";
    clip->length = 2.4f;
    clip->loop = true;
    clip->cycles = 3;  // then it rests: decoration need not keep the screen awake
    // The first and last keys are both 0.9, so one cycle runs into the next without a jump. Three
    // cycles of 2.4 s make 7.2 s of motion.
    const engine::AnimationCurve scale{{{0, 0.9f}, {1.2f, 1.08f}, {2.4f, 0.9f}}};
    clip->scaleX = scale;
    clip->scaleY = scale;
    return clip;
}

engine::SceneObject* Animated(engine::SceneObject* o, std::shared_ptr<engine::AnimationClip> clip) {
    auto* animation = o->AddComponent<engine::Animation>();
    // The name is read before the clip is moved into the animation; after the move this pointer is
    // empty.
    animation->defaultClip = clip->name;
    animation->AddClip(std::move(clip));
    return o;
}

}  // namespace

XEndingPanel* BuildEndingPanel(engine::SceneObject* canvas) {
    engine::SceneObject* root = MakeScreenRoot(canvas, "EndingPanel");
    MakeFrostedBackdrop(root);
    auto* view = root->AddComponent<XEndingPanel>();
    view->m_exitDelta = kExitDelta;

    // Children of the card are placed from its centre, which is at y 20 on the screen. Its half
    // height is 620, so the ribbon, centred at 590 and 170 high, stands 55 above the card's top
    // edge.
    auto* card = scene::MakeImage(root, "Card", "ui/panel", {0, 20}, kCardSize, kDusk)->Owner();
    view->m_animated.push_back(Animated(card, PopInClip("Open", 0.35f, 0.8f, /*fade=*/true)));

    auto* halo = scene::MakeImage(card, "Halo", "ui/particle", {0, 300}, {640, 640},
                                  engine::Color::Hex(0xffc94a, 0.45f))
                     ->Owner();
    view->m_animated.push_back(Animated(halo, HaloClip()));
    auto* star = scene::MakeImage(card, "Star", "ui/star", {0, 300}, {320, 320})->Owner();
    view->m_animated.push_back(Animated(star, StarClip()));

    auto* ribbon = scene::MakeImage(card, "Ribbon", "ui/button", {0, 590}, {720, 170}, kGlow)->Owner();
    view->m_animated.push_back(Animated(ribbon, RibbonClip()));
    MakeLabel(ribbon, "Title", "AllClear", {0, 0}, {680, 150}, 76, kInk);

    view->m_textLevels = scene::MakeText(card, "Levels", "", {0, 50}, {800, 140}, 54, kCream);
    scene::MakeImage(card, "StarIcon", "ui/star", {-210, -90}, {96, 96});
    view->m_textStars = scene::MakeText(card, "Stars", "", {50, -90}, {420, 120}, 88, kGlow);
    view->m_textStars->bold = true;
    view->m_textMore = scene::MakeText(card, "More", "", {0, -210}, {800, 100}, 44, kMist);

    // This node's origin is 420 below the card's centre, and the buttons are placed from there.
    // The free-play button at -330 is thus at -750 on the card; its top, -680, clears the card's
    // foot at -620 by 60.
    auto* buttons = scene::MakeNode(card, "Buttons", {0, -420}, {kCardSize.x, 300});
    MakeIconButton(buttons, "RestartButton", {-280, 20}, {220, 130}, "ui/icon_restart", "Restart", kCream,
                   [view] { view->OnRestartGame(); })
        ->shortcut = engine::Key::R;
    // Back leads on to the level screen, where the way back to the start is.
    engine::Button* levels = MakeIconButton(buttons, "LevelsButton", {0, 30}, {290, 150}, "ui/icon_levels",
                                            "Levels", kGlow, [view] { view->OnLevels(); });
    levels->cancel = true;
    levels->focusFirst = true;
    MakeIconButton(buttons, "GameCenterButton", {280, 20}, {220, 130}, "ui/icon_gamecenter", "Ranking",
                   kCream, [view] { view->OnGameCenter(); });
    // Below the card: endless boards, now that the levels are done.
    MakeCaptionButton(buttons, "FreePlayButton", {0, -330}, {520, 140}, "ui/icon_start", "FreePlay", 56,
                      kGlow, kInk, [view] { view->OnFreePlay(); });
    view->m_buttons = buttons;

    // Last children: the fireworks go off over everything.
    for (size_t i = 0; i < kFireworks.size(); ++i) {
        // Parented to the root and not to the card, so the positions in kFireworks are screen
        // positions and the card's opening animation does not scale them.
        auto* o = scene::MakeNode(root, "Firework" + std::to_string(i + 1), kFireworks[i].at, {0, 0});
        auto* fx = o->AddComponent<engine::ParticleEffect>();
        // Only the last entry of the table gets the larger burst, so reordering kFireworks changes
        // which place has it.
        fx->count = i + 1 == kFireworks.size() ? 60 : 40;
        fx->lifetime = 0.9f;
        fx->speed = i + 1 == kFireworks.size() ? 900 : 620;
        fx->size = 30;
        fx->color = kFireworks[i].color;
        // Seeds 31 to 36, a different one for each burst.
        fx->seed = static_cast<unsigned>(31 + i);
        view->m_fireworks.push_back(fx);
    }
    return view;
}
