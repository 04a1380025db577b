#include "game/scene/IntroPanelScene.h"

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "game/scene/PanelParts.h"
#include "game/scene/SceneKit.h"
#include "game/ui/XHande.h"
#include "game/view/XIntroPanel.h"
#include "game/view/XItem.h"

using namespace scene::panel;

namespace {

constexpr float kExitDelta = 0.0f;  // a full screen gives way at once to the next one
constexpr float kCell = 210, kGap = 18;
constexpr engine::Vec2 kBoardCentre{0, 60};
// The hand points up with its fingertip at (69, 11) of its 200 x 200 picture; the picture is
// offset so that the tip, not the middle of the hand, lands on the point the tutorial names.
constexpr engine::Vec2 kHandSize{200, 200};
constexpr engine::Vec2 kFingertipOffset{100 - 69, -(100 - 11)};

// A cell appears: fades in from small, with a little bounce. It also squares the cell, in
// case leaving the tutorial stopped a flip half-way.
std::shared_ptr<engine::AnimationClip> OpenClip() {
    auto clip = PopInClip("Open", 0.28f, 0.35f, /*fade=*/true);
    clip->rotationY = {{{0, 0}}};
    clip->rotationZ = {{{0, 0}}};
    return clip;
}

// A cell asks to be noticed: two pulses.
std::shared_ptr<engine::AnimationClip> TipClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Tip";
    clip->length = 0.8f;
    const engine::AnimationCurve pulse{{{0, 1}, {0.2f, 1.14f}, {0.4f, 1}, {0.6f, 1.14f}, {0.8f, 1}}};
    clip->scaleX = pulse;
    clip->scaleY = pulse;
    return clip;
}

// The hand taps the air: its picture bobs toward the point and back, over and over.
std::shared_ptr<engine::AnimationClip> HandClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Point";
    clip->length = 0.9f;
    clip->loop = true;
    clip->cycles = 6;  // then it rests: decoration need not keep the screen awake
    clip->target = "Picture";
    clip->positionX = {
        {{0, kFingertipOffset.x + 8}, {0.45f, kFingertipOffset.x}, {0.9f, kFingertipOffset.x + 8}}};
    clip->positionY = {
        {{0, kFingertipOffset.y - 34}, {0.45f, kFingertipOffset.y}, {0.9f, kFingertipOffset.y - 34}}};
    const engine::AnimationCurve press{{{0, 1}, {0.4f, 0.92f}, {0.5f, 0.92f}, {0.9f, 1}}};
    clip->scaleX = press;
    clip->scaleY = press;
    return clip;
}

XItem* MakeCell(engine::SceneObject* board, int j) {
    const float x = static_cast<float>(j % 3 - 1) * (kCell + kGap);
    const float y = static_cast<float>(1 - j / 3) * (kCell + kGap);
    // The picture comes from the board state; no cell accepts taps until the script says so.
    auto* image = scene::MakeImage(board, "Cell" + std::to_string(j), "", {x, y}, {kCell, kCell});
    // Its square takes taps while it turns.
    image->raycastUnturned = true;
    engine::SceneObject* cell = image->Owner();
    auto* animation = cell->AddComponent<engine::Animation>();
    animation->AddClip(OpenClip());
    animation->AddClip(TipClip());
    return cell->AddComponent<XItem>();
}

}  // namespace

XIntroPanel* BuildIntroPanel(engine::SceneObject* canvas) {
    engine::SceneObject* root = MakeScreenRoot(canvas, "IntroPanel");
    root->AddComponent<engine::Image>()->color = kNight;
    auto* view = root->AddComponent<XIntroPanel>();
    view->m_exitDelta = kExitDelta;

    // Beneath everything: any tap that no cell takes is a tap on the map area.
    scene::MakeButton(
        root, "MapArea", "", {0, 0}, {engine::Canvas::kWidth, engine::Canvas::kHeight},
        [view] { view->OpenClickMap(); }, engine::Color{1, 1, 1, 0});

    MakeLabel(root, "Title", "HowToPlay", {0, 820}, {1000, 120}, 76, kGlow);

    // The bubble's body fills the top 200 of its 260 pixels; its tail points down at the board.
    auto* tips = scene::MakeImage(root, "Tips", "ui/tipbox", {0, 600}, {860, 260}, kCream)->Owner();
    view->m_tips = tips;
    view->m_tipLabel = scene::MakeText(tips, "Label", "", {0, 30}, {780, 180}, 44, kInk);

    const float side = 3 * kCell + 2 * kGap;
    auto* board =
        scene::MakeImage(root, "Board", "ui/panel", kBoardCentre, {side + 60, side + 60}, kDusk)->Owner();
    for (int j = 0; j < 9; ++j) view->m_items[static_cast<size_t>(j)] = MakeCell(board, j);
    // Only the centre cell is ever tapped: it turns the cross of five.
    engine::SceneObject* centre = view->m_items[4]->Owner();
    centre->AddComponent<engine::Button>()->SetOnClick([view] { view->OnTurn(); });

    auto* counter = scene::MakeNode(root, "Counter", {0, -520}, {600, 240});
    MakeLabel(counter, "Caption", "LitCount", {0, 70}, {600, 70}, 44, kMist);
    view->m_numberLabel = scene::MakeText(counter, "Number", "", {0, -30}, {160, 140}, 120, kGlow);
    view->m_numberLabel->bold = true;

    auto* hand = scene::MakeNode(root, "Hand", {0, 0}, kHandSize);
    scene::MakeImage(hand, "Picture", "ui/hand", kFingertipOffset, kHandSize);
    auto* handAnimation = hand->AddComponent<engine::Animation>();
    handAnimation->AddClip(HandClip());
    handAnimation->defaultClip = "Point";
    auto* hande = hand->AddComponent<XHande>();
    hande->m_animation = handAnimation;
    hand->SetActive(false);
    view->m_handle = hande;
    return view;
}
