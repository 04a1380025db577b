// The level screen "LevelPanel": every level of the catalogue with its stars, grouped by
// theme in a scrolling list, the stars won in all, and which levels are open. A tap on an
// open level (a cleared one or the next) plays it; a locked one refuses with a shake and a
// word on what opens it. Reached from the start screen; its back button returns there.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "framework/XView.h"
#include "game/model/XBoardAnswers.h"

namespace engine {
class SceneObject;
class ScrollRect;
class Text;
}  // namespace engine
class XModelMap;

class XLevelPanel : public engine::ComponentOf<XLevelPanel, Corvane::XView> {
public:
    // Scene data.
    engine::ScrollRect* m_scroll = nullptr;
    // Copied once per theme: an image tinted with the theme's colour, its children "Swatch"
    // (an image showing the theme's lit cell), "Title" and "Stars" (labels).
    engine::SceneObject* m_themeTemplate = nullptr;
    // Copied once per level: an image with a button; its children "Number" (label), "Lock"
    // (image) and "Stars" holding "Star1".."Star3", each with an "Earned" image inside.
    // Its animation "Next" plays on the level to play next, "Locked" when a locked level is
    // tapped.
    engine::SceneObject* m_tileTemplate = nullptr;
    int m_columns = 5;
    engine::Vec2 m_gap{24, 24};               // between tiles, and between rows
    float m_themeGap = 40;                    // above each theme but the first
    float m_edge = 24;                        // above the first theme and below the last row
    std::vector<engine::Color> m_colors;      // per theme: the title band
    std::vector<engine::Color> m_textColors;  // per theme: titles, and numbers on cleared tiles
    std::vector<engine::Color> m_tileColors;  // per theme: cleared tiles
    engine::Color m_nextColor;                // the tile of the level to play next
    engine::Color m_inkColor;                 // its number
    float m_lockedAlpha = 0.16f;              // of the theme's text colour, on a locked tile
    engine::Text* m_totalText = nullptr;      // the stars won in all
    engine::Text* m_clearedText = nullptr;    // levels cleared, or why a level is locked
    float m_hintSeconds = 2.0f;               // how long that word stays
    // Optional: a word shown over a locked tile where it is tapped (an object with a
    // "Text" label inside), for as long as the footer's.
    engine::SceneObject* m_lockedWord = nullptr;

    void OnEnter(Corvane::XContext* context) override;

    // Button handlers: a tile (with its own object), the back button.
    void OnLevelButton(engine::SceneObject* tile);
    void OnBack();

    // Plays an open level; a locked one is refused.
    void OnLevel(int levelId);
    // The tile of a level, or null.
    [[nodiscard]] engine::SceneObject* Tile(int levelId) const;
    // Shows the states of every level and the totals as the record has them.
    void Refresh();

    // The answers of a level's start board (levels outside the catalogue: none).
    [[nodiscard]] const XBoardAnswers* AnswersOf(int levelId) const;

private:
    void Build(int levelCount);
    void ShowCleared();
    engine::Routine CrontabHint();
    XModelMap* ModelMap();
    // The level to play next: the one after the last cleared, the last once all are.
    int NextLevel();

    std::vector<engine::SceneObject*> m_tiles;   // level id - 1
    std::vector<XBoardAnswers> m_answers;        // position i: level i + 1
    std::vector<engine::SceneObject*> m_themes;  // theme number - 1
    XModelMap* m_modelMap = nullptr;
};
