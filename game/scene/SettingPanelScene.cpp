#include "game/scene/SettingPanelScene.h"

#include <string>

#include "engine/anim/Animation.h"
#include "game/scene/PanelParts.h"
#include "game/scene/SceneKit.h"
#include "game/view/XSettingPanel.h"

using namespace scene::panel;

namespace {

constexpr float kExitDelta = 0.2f;
constexpr engine::Vec2 kCardSize{860, 1000};
constexpr engine::Vec2 kSwitchSize{300, 120};
// Where a row stops on each side: the card's picture is drawn 28 units inside its box, and
// the row keeps 45 more from its edge.
constexpr float kRowEdge = kCardSize.x / 2 - 73;
constexpr float kIconSize = 104;
// The name, between the icon and the switch.
constexpr float kNameLeft = -kRowEdge + kIconSize + 30;
constexpr float kNameRight = kRowEdge - kSwitchSize.x - 20;

// One row: an icon, the setting's name and a switch button whose caption code fills in.
engine::Text* MakeSwitchRow(engine::SceneObject* card, const std::string& name, float y,
                            const std::string& icon, const std::string& key, std::function<void()> onClick) {
    auto* row = scene::MakeNode(card, name, {0, y}, {kCardSize.x - 80, 150});
    scene::MakeImage(row, "Icon", icon, {-kRowEdge + kIconSize / 2, 0}, {kIconSize, kIconSize}, kGlow);
    MakeLabel(row, "Name", key, {(kNameLeft + kNameRight) / 2, 0}, {kNameRight - kNameLeft, 100}, 56, kCream,
              engine::Text::Align::Left);
    auto* button = MakeCaptionButton(row, "Switch", {kRowEdge - kSwitchSize.x / 2, 0}, kSwitchSize, "", "",
                                     52, kGlow, kInk, std::move(onClick));
    return button->Owner()->FindChild("Caption")->GetComponent<engine::Text>();
}

}  // namespace

XSettingPanel* BuildSettingPanel(engine::SceneObject* canvas) {
    engine::SceneObject* root = MakeScreenRoot(canvas, "SettingPanel");
    MakeFrostedBackdrop(root);

    auto* card = scene::MakeImage(root, "Card", "ui/panel", {0, 40}, kCardSize, kDusk)->Owner();
    auto* animation = card->AddComponent<engine::Animation>();
    animation->AddClip(PopInClip("Open", 0.32f, 0.72f, /*fade=*/true));
    auto* animator = card->AddComponent<engine::Animator>();
    animator->triggers["IsOpen"] = "Open";

    MakeLabel(card, "Title", "Settings", {0, 380}, {700, 110}, 80, kGlow);
    scene::MakeImage(card, "Rule", "", {0, 300}, {600, 4}, engine::Color::Hex(0xa9b4d6, 0.35f));

    auto* view = root->AddComponent<XSettingPanel>();
    view->m_exitDelta = kExitDelta;
    view->m_animator = animator;
    view->m_musicText =
        MakeSwitchRow(card, "Music", 180, "ui/icon_music", "Music", [view] { view->OnMusic(); });
    view->m_soundText =
        MakeSwitchRow(card, "Sound", 10, "ui/icon_sound", "Sound", [view] { view->OnSound(); });
    // On glows warm with dark ink; Off sinks into the card with pale ink.
    view->m_onColor = kGlow;
    view->m_onTextColor = kInk;
    view->m_offColor = engine::Color::Hex(0x3a4670);
    view->m_offTextColor = kMist;
    view->m_languageText =
        MakeSwitchRow(card, "Language", -160, "ui/icon_tutorial", "Language", [view] { view->OnLanguage(); });
    view->m_languageText->Owner()->Parent()->GetComponent<engine::Image>()->color = kCream;

    auto* close = MakeCaptionButton(card, "CloseButton", {0, -360}, {540, 140}, "ui/icon_close", "", 56,
                                    kCream, kInk, [view] { view->OnClose(); });
    close->cancel = true;
    view->m_closeText = close->Owner()->FindChild("Caption")->GetComponent<engine::Text>();
    return view;
}
