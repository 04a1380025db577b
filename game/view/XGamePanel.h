// The game screen "GamePanel": frames the board with the back, settings, restart and tip
// buttons, and gives the screen the colours and pictures of the current level's theme.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "framework/XView.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
namespace Corvane {
class XEventParams;
}

class XGamePanel : public engine::ComponentOf<XGamePanel, Corvane::XView> {
public:
    std::vector<engine::Color> m_colors;       // background, one per theme
    std::vector<engine::Color> m_textColors;   // the two labels, one per theme
    engine::SceneObject* m_back = nullptr;     // picture 1 of the set
    engine::SceneObject* m_tip = nullptr;      // picture 2
    engine::SceneObject* m_setting = nullptr;  // picture 6
    engine::SceneObject* m_refresh = nullptr;  // picture 4
    engine::SceneObject* m_help = nullptr;     // picture 5
    engine::Text* m_helpText = nullptr;
    engine::Text* m_tipText = nullptr;
    // Shows the level number; optional.
    engine::Text* m_levelText = nullptr;
    // Also in the theme: the undo button (picture "undo" of the set) and the labels beside
    // the board. Optional.
    engine::SceneObject* m_undo = nullptr;
    std::vector<engine::Text*> m_infoTexts;

    // Registers for "NextGame".
    void Start() override;

    void OnEnter(Corvane::XContext* context) override;
    // Themes again: the board may have moved to the next level after this screen was
    // themed for "NextGame" (both handle it, in the order they started).
    void OnResume(Corvane::XContext* context) override;
    // A board left with its level end pending keeps that clear.
    void OnExit(Corvane::XContext* context) override;

    // Applies the theme of the current level; `args` is not read.
    void OnNextGame(Corvane::XEventParams* args);
    void OnBack();
    void OnSetting();
    void OnRefresh();
    void OnTips();
    // Undo button, U and Backspace: asks the board to take back the last tap.
    void OnUndo();

    // Theme number of a level: levels are grouped by ten, level 0 belongs to theme 1.
    [[nodiscard]] static int ThemeOf(int levelId) noexcept { return (levelId - 1) / 10 + 1; }
    // The entry for theme index i (theme number - 1); a theme beyond the table keeps to the
    // last entry; null for an empty table.
    [[nodiscard]] static const engine::Color* ColorFor(const std::vector<engine::Color>& colors, int i);
};
