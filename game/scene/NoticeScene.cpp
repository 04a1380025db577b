#include "game/scene/NoticeScene.h"

#include "engine/ui/Toast.h"
#include "game/scene/PanelParts.h"
#include "game/scene/SceneKit.h"
#include "game/view/XNotice.h"

using namespace scene::panel;

namespace {
constexpr engine::Vec2 kPanelSize{980, 250};
constexpr float kPanelY = 615;      // between the top buttons and the board
constexpr float kTutorialY = -790;  // below the tutorial's count of lights
constexpr float kShowSeconds = 5.f;
constexpr float kFadeSeconds = 0.35f;
}  // namespace

void BuildNotice() {
    // A root of its own: screens reorder themselves under the canvas as they open.
    auto* root = engine::SceneObject::Create("Notice");
    root->SetActive(false);
    root->SetSize({engine::Canvas::kWidth, engine::Canvas::kHeight});
    // The fonts of the language, for the label beneath.
    auto* fonts = MakeScreenRoot(root, "Fonts");
    fonts->SetActive(true);
    auto* body = scene::MakeImage(fonts, "Body", "ui/panel", {0, kPanelY}, kPanelSize,
                                  engine::Color::Hex(0x2a3766, 0.97f))
                     ->Owner();
    auto* label =
        scene::MakeText(body, "Text", "", {0, 0}, {kPanelSize.x - 100, kPanelSize.y - 50}, 42, kCream);

    auto* toast = root->AddComponent<engine::Toast>();
    toast->body = body;
    toast->label = label;
    toast->showSeconds = kShowSeconds;
    toast->fadeSeconds = kFadeSeconds;
    auto* notice = root->AddComponent<XNotice>();
    notice->m_toast = toast;
    notice->m_y = kPanelY;
    notice->m_tutorialY = kTutorialY;
    root->SetActive(true);
}
