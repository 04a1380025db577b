#include "game/scene/GamePanelScene.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/ui/Toast.h"
#include "engine/ui/Widgets.h"
#include "game/scene/Fonts.h"
#include "game/scene/PanelParts.h"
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
// Between the header and the board, between the board and the bar, and over the board's
// foot.
constexpr float kStepsY = 640;
constexpr float kAnswersY = -565;
constexpr float kWordY = -380;

// The reveal: the cell fades in and pops slightly past its size. It also squares the
// cell's turn, in case a restart stopped a flip half-way.
std::shared_ptr<const AnimationClip> OpenClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Open";
    clip->length = 0.25f;
    // Opacity is full at 0.15 s, just as the size peaks at 1.08; the last 0.1 s only settles the
    // size back to 1.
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

// A button that cannot do what it was asked: a short shake, nothing more.
std::shared_ptr<const AnimationClip> RefuseClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Refuse";
    clip->length = 0.32f;
    clip->rotationZ = AnimationCurve{{{0, 0}, {0.08f, -12}, {0.16f, 10}, {0.24f, -6}, {0.32f, 0}}};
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
        MakeButton(root, "Refresh", "t1/4", {-400, kBarY}, {kIcon, kIcon}, [panel] { panel->OnRefresh(); });
    refresh->shortcut = engine::Key::R;
    panel->m_refresh = refresh->Owner();
    // Beside it, taking the last tap back.
    auto* undo =
        MakeButton(root, "Undo", "t1/undo", {-225, kBarY}, {kIcon, kIcon}, [panel] { panel->OnUndo(); });
    undo->shortcut = engine::Key::U;
    undo->otherShortcut = engine::Key::Backspace;
    undo->Owner()->AddComponent<engine::Animation>()->AddClip(RefuseClip());
    panel->m_undo = undo->Owner();
    map->m_undo = undo->Owner();
    auto* lit = MakeText(root, "Number", "", {20, kBarY}, {260, 150}, 96, text);
    lit->font = LatinFont();
    lit->bold = true;
    map->m_number = lit;
    panel->m_tipText = lit;

    auto* tipButton = MakeButton(root, "Tip", "t1/2", {380, kBarY}, {170, 170}, [panel] { panel->OnTips(); });
    tipButton->shortcut = engine::Key::H;
    auto* tip = tipButton->Owner();
    panel->m_tip = tip;
    map->m_tipButton = tip;
    panel->m_help = MakeImage(tip, "Help", "t1/5", {0, 0}, {96, 96})->Owner();
    auto* hints = MakeText(root, "HelpNumber", "", {380, kBarY - 130}, {200, 80}, 52, text);
    hints->font = LatinFont();
    hints->bold = true;
    map->m_helpNumber = hints;
    panel->m_helpText = hints;

    // The lasting hint mark: over the cells, never in the way of a tap.
    auto* mark = MakeImage(board, "HintMark", "ui/hintmark", {0, 0}, {130, 130});
    mark->raycastTarget = false;
    mark->Owner()->SetActive(false);
    map->m_hintMark = mark->Owner();

    // What the board says beside it, in the language's font: the steps against the stars
    // above it, the answers below it, and a word that comes and goes.
    engine::SceneObject* info = panel::MakeScreenRoot(root, "Info");
    info->SetActive(true);
    auto* steps = MakeText(info, "Steps", "", {0, kStepsY}, {1000, 100}, 60, text);
    steps->bold = true;
    map->m_stepsText = steps;
    auto* answers = MakeText(info, "Answers", "", {0, kAnswersY}, {1000, 80}, 46, text);
    map->m_answersText = answers;
    panel->m_infoTexts = {steps, answers};
    auto* body =
        MakeImage(info, "Word", "ui/panel", {0, kWordY}, {860, 170}, Color::Hex(0x2a3766, 0.97f))->Owner();
    auto* word = MakeText(body, "Text", "", {0, 0}, {800, 130}, 42, panel::kCream);
    auto* toast = info->AddComponent<engine::Toast>();
    toast->body = body;
    toast->label = word;
    toast->showSeconds = 3.f;
    map->m_toast = toast;

    return panel;
}

}  // namespace scene
