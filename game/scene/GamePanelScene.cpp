#include "game/scene/GamePanelScene.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/ui/Widgets.h"
#include "game/scene/Fonts.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "game/view/XGameMap.h"
#include "game/view/XGamePanel.h"
#include "game/view/XItem.h"

namespace scene {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Color;
using engine::Vec2;

constexpr float kHeaderY = 820;
constexpr float kBarY = -730;
constexpr float kIcon = 150;

// The reveal: the cell fades in and pops slightly past its size. It also squares the
// cell's turn, in case a restart stopped a flip half-way.
std::shared_ptr<const AnimationClip> OpenClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Open";
    clip->length = 0.25f;
    clip->opacity = AnimationCurve{{{0, 0}, {0.15f, 1}, {0.25f, 1}}};
    clip->scaleX = AnimationCurve{{{0, 0.6f}, {0.15f, 1.08f}, {0.25f, 1}}};
    clip->scaleY = clip->scaleX;
    clip->rotationY = AnimationCurve{{{0, 0}}};
    clip->rotationZ = AnimationCurve{{{0, 0}}};
    return clip;
}

// The hint marker: two beats of growing and dimming, back to normal at the end.
std::shared_ptr<const AnimationClip> TipClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Tip";
    clip->length = 0.6f;
    clip->scaleX = AnimationCurve{{{0, 1}, {0.15f, 1.22f}, {0.3f, 0.96f}, {0.45f, 1.16f}, {0.6f, 1}}};
    clip->scaleY = clip->scaleX;
    clip->opacity = AnimationCurve{{{0, 1}, {0.15f, 0.6f}, {0.3f, 1}, {0.45f, 0.7f}, {0.6f, 1}}};
    return clip;
}

engine::SceneObject* MakeCellTemplate(engine::SceneObject* board, XGameMap* map) {
    auto* cell = MakeNode(board, "Cell", {0, 0}, {130, 130});
    auto* image = cell->AddComponent<engine::Image>();
    image->raycastTarget = true;
    // A tap lands on the cell under the finger also while it (or its neighbour) turns.
    image->raycastUnturned = true;
    auto* button = cell->AddComponent<engine::Button>();
    button->onClick = [map](engine::SceneObject* self) { map->OnButtonClick(self); };
    auto* animation = cell->AddComponent<engine::Animation>();
    animation->AddClip(OpenClip());
    animation->AddClip(TipClip());
    cell->AddComponent<XItem>();
    cell->SetActive(false);
    return cell;
}

}  // namespace

XGamePanel* BuildGamePanel(engine::SceneObject* canvas) {
    const Color text = Themes().front().text;

    auto* root = MakeNode(canvas, "GamePanel", {0, 0}, {engine::Canvas::kWidth, engine::Canvas::kHeight});
    auto* background = root->AddComponent<engine::Image>();
    background->color = Themes().front().background;
    background->raycastTarget = false;
    auto* panel = root->AddComponent<XGamePanel>();
    panel->m_exitDelta = 0;
    panel->m_colors = ThemeBackgrounds();
    panel->m_textColors = ThemeTextColors();

    // Header: back, level number, settings.
    auto* back =
        MakeButton(root, "Back", "t1/1", {-415, kHeaderY}, {kIcon, kIcon}, [panel] { panel->OnBack(); });
    back->cancel = true;
    panel->m_back = back->Owner();
    panel->m_setting = MakeButton(root, "Setting", "t1/6", {415, kHeaderY}, {kIcon, kIcon}, [panel] {
                           panel->OnSetting();
                       })->Owner();
    panel->m_levelText = MakeText(root, "Level", "", {0, kHeaderY}, {520, 170}, 120, text);
    panel->m_levelText->font = LatinFont();
    panel->m_levelText->bold = true;

    // The board: a faint plate the cells sit on.
    auto* board =
        MakeImage(root, "Board", "ui/panel", {0, kBoardY}, {kBoardSize, kBoardSize}, Color{1, 1, 1, 0.07f})
            ->Owner();
    auto* map = board->AddComponent<XGameMap>();
    map->m_board = board;
    map->m_button = MakeCellTemplate(board, map);

    // Below the board: restart, the lit count, the tip button with the hints left.
    auto* refresh =
        MakeButton(root, "Refresh", "t1/4", {-380, kBarY}, {kIcon, kIcon}, [panel] { panel->OnRefresh(); });
    refresh->shortcut = engine::Key::R;
    panel->m_refresh = refresh->Owner();
    auto* lit = MakeText(root, "Number", "", {0, kBarY}, {320, 150}, 96, text);
    lit->font = LatinFont();
    lit->bold = true;
    map->m_number = lit;
    panel->m_tipText = lit;

    auto* tipButton = MakeButton(root, "Tip", "t1/2", {380, kBarY}, {170, 170}, [panel] { panel->OnTips(); });
    tipButton->shortcut = engine::Key::H;
    auto* tip = tipButton->Owner();
    panel->m_tip = tip;
    panel->m_help = MakeImage(tip, "Help", "t1/5", {0, 0}, {96, 96})->Owner();
    auto* hints = MakeText(root, "HelpNumber", "", {380, kBarY - 130}, {200, 80}, 52, text);
    hints->font = LatinFont();
    hints->bold = true;
    map->m_helpNumber = hints;
    panel->m_helpText = hints;

    return panel;
}

}  // namespace scene
