/*
 * Builds the statistics screen as a tree: a root with a frosted backdrop, a card on it, and on the
 * card a title, the record rows and a close button. The view component is added before the rows
 * because each row hands back its value text, which is stored in the view. The rows leave those
 * texts empty, and the close button calls back into the same view.
 */
#include "game/scene/StatsPanelScene.h"

#include <string>

#include "engine/anim/Animation.h"
#include "game/scene/PanelParts.h"
#include "game/scene/SceneKit.h"
#include "game/view/XStatsPanel.h"

using namespace scene::panel;

namespace {

constexpr float kExitDelta = 0.2f;
constexpr engine::Vec2 kCardSize{900, 1400};
constexpr float kRowStep = 118;
// Where the rows' texts stop on each side: the card's picture is drawn 28 units inside its
// box, and the texts keep 50 more from its edge.
constexpr float kRowEdge = kCardSize.x / 2 - 78;
constexpr float kValueWidth = 260;
// What the value column and a gap of 24 leave over: the edge is 900 / 2 - 78 = 372, so a name gets
// 744 - 260 - 24 = 460 units.
constexpr float kNameWidth = 2 * kRowEdge - kValueWidth - 24;

// One row: the record's name on the left, its value on the right.
engine::Text* MakeRow(engine::SceneObject* card, const std::string& key, int row, engine::Color value) {
    // Row 0 sits at 420 and each next one 118 lower, so row 7 is at 420 - 826 = -406, clear of the
    // close button at -580.
    const float y = 420 - static_cast<float>(row) * kRowStep;
    auto* o = scene::MakeNode(card, key, {0, y}, {kCardSize.x - 80, 100});
    // Positions are centres: the name spans -372 to 88 and the value 112 to 372.
    MakeLabel(o, "Name", key, {-kRowEdge + kNameWidth / 2, 0}, {kNameWidth, 90}, 48, kCream,
              engine::Text::Align::Left);
    auto* text = scene::MakeText(o, "Value", "", {kRowEdge - kValueWidth / 2, 0}, {kValueWidth, 90}, 54,
                                 value, engine::Text::Align::Right);
    text->bold = true;
    // The line lies half a step above the row, midway to the one before; row 0 has the title's
    // rule above it instead.
    if (row > 0)
        scene::MakeImage(o, "Rule", "", {0, kRowStep / 2}, {2 * kRowEdge, 2},
                         engine::Color::Hex(0xa9b4d6, 0.2f));
    return text;
}

}  // namespace

XStatsPanel* BuildStatsPanel(engine::SceneObject* canvas) {
    engine::SceneObject* root = MakeScreenRoot(canvas, "StatsPanel");
    MakeFrostedBackdrop(root);
    auto* view = root->AddComponent<XStatsPanel>();
    view->m_exitDelta = kExitDelta;

    auto* card = scene::MakeImage(root, "Card", "ui/panel", {0, 0}, kCardSize, kDusk)->Owner();
    auto* animation = card->AddComponent<engine::Animation>();
    animation->defaultClip = "Open";
    animation->AddClip(PopInClip("Open", 0.32f, 0.72f, /*fade=*/true));
    MakeLabel(card, "Title", "Statistics", {0, 590}, {760, 120}, 80, kGlow);
    scene::MakeImage(card, "Rule", "", {0, 510}, {640, 4}, engine::Color::Hex(0xa9b4d6, 0.35f));

    view->m_levels = MakeRow(card, "StatLevels", 0, kCream);
    view->m_stars = MakeRow(card, "StatStars", 1, kGlow);
    view->m_perfect = MakeRow(card, "StatPerfect", 2, kCream);
    view->m_hints = MakeRow(card, "StatHints", 3, kCream);
    view->m_streak = MakeRow(card, "StatStreak", 4, kGlow);
    view->m_bestStreak = MakeRow(card, "StatBestStreak", 5, kGlow);
    view->m_daily = MakeRow(card, "StatDaily", 6, kCream);
    view->m_free = MakeRow(card, "StatFree", 7, kCream);

    auto* close = MakeCaptionButton(card, "CloseButton", {0, -580}, {540, 140}, "ui/icon_close", "Close", 56,
                                    kCream, kInk, [view] { view->OnClose(); });
    close->cancel = true;
    close->focusFirst = true;
    return view;
}
