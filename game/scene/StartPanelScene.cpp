#include "game/scene/StartPanelScene.h"

#include <array>
#include <string>

#include "game/scene/PanelParts.h"
#include "game/scene/SceneKit.h"
#include "game/view/XStartPanel.h"

using namespace scene::panel;

namespace {

constexpr float kExitDelta = 0.0f;  // a full screen gives way at once to the next one
constexpr float kCell = 140, kCellGap = 4;
// The little board behind the title: a pattern one tap away from dark.
constexpr std::array<bool, 9> kDecorLit{false, true, false, true, true, true, false, true, false};

}  // namespace

XStartPanel* BuildStartPanel(engine::SceneObject* canvas) {
    engine::SceneObject* root = MakeScreenRoot(canvas, "StartPanel");
    root->AddComponent<engine::Image>()->color = kNight;

    // A soft halo and a small board, dimmed, so the title sits on the game itself.
    scene::MakeImage(root, "Halo", "ui/particle", {0, 40}, {1100, 1100}, engine::Color::Hex(0xffc94a, 0.16f));
    auto* board =
        scene::MakeNode(root, "Board", {0, 40}, {3 * kCell + 2 * kCellGap, 3 * kCell + 2 * kCellGap});
    for (int j = 0; j < 9; ++j) {
        const float x = static_cast<float>(j % 3 - 1) * (kCell + kCellGap);
        const float y = static_cast<float>(1 - j / 3) * (kCell + kCellGap);
        scene::MakeImage(board, "Cell" + std::to_string(j),
                         kDecorLit[static_cast<size_t>(j)] ? "t1/2" : "t1/3", {x, y}, {kCell, kCell},
                         engine::Color{1, 1, 1, 0.85f});
    }

    auto* title = scene::MakeImage(root, "Title", "", {0, 560}, {900, 360});
    title->preserveAspect = true;

    auto* view = root->AddComponent<XStartPanel>();
    view->m_exitDelta = kExitDelta;
    view->m_titleLanguage = title;

    MakeCaptionButton(root, "StartButton", {0, -330}, {600, 176}, "ui/icon_start", "Start", 68, kGlow, kInk,
                      [view] { view->OnStartGame(); });
    // The two other ways to play share a row beneath.
    MakeCaptionButton(root, "DailyButton", {-155, -510}, {290, 140}, "", "DailyShort", 46, kCream, kInk,
                      [view] { view->OnDaily(); });
    auto* free = MakeCaptionButton(root, "FreePlayButton", {155, -510}, {290, 140}, "", "FreePlay", 46,
                                   kCream, kInk, [view] { view->OnFreePlay(); });
    view->m_freePlayLock = scene::MakeImage(free->Owner(), "Lock", "ui/icon_lock", {-116, 2}, {40, 40}, kInk);
    MakeCaptionButton(root, "LevelsButton", {0, -680}, {600, 140}, "ui/icon_levels", "Levels", 56, kDusk,
                      kCream, [view] { view->OnLevels(); });
    MakeCaptionButton(root, "TutorialButton", {0, -850}, {600, 140}, "ui/icon_tutorial", "Tutorial", 56,
                      kDusk, kCream, [view] { view->OnHelp(); });
    view->m_word = scene::MakeText(root, "Word", "", {0, -208}, {1000, 56}, 40, kMist);
    return view;
}
