// The board view: builds the cells of the level being played inside the board area,
// reveals them in a spiral, turns a click into the flip rule, shows the lit and hint
// counts, marks the hint cell, and scores a cleared board before handing over to the
// game-over screen.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
namespace Corvane {
class XEventParams;
}
class XItem;
class XModelMap;

class XGameMap : public engine::ComponentOf<XGameMap> {
public:
    engine::SceneObject* m_board = nullptr;   // the board area: its size drives the layout
    engine::SceneObject* m_button = nullptr;  // the cell template
    engine::Text* m_number = nullptr;         // lit cells
    engine::Text* m_helpNumber = nullptr;     // hints left

    XGameMap() = default;
    // A copy starts without cells: the cells belong to the original's board.
    XGameMap(const XGameMap& other);

    [[nodiscard]] XModelMap* ModelMap();
    [[nodiscard]] const std::vector<XItem*>& Buttons() const noexcept { return m_buttons; }

    // Registers the handlers and builds the first board itself: the game screen's first
    // "InitMap" goes out before this component has started.
    void Start() override;

    void OnInitMap(Corvane::XEventParams* args);
    void OnHelp(Corvane::XEventParams* args);
    void OnRefreshMap(Corvane::XEventParams* args);
    void OnNextGame(Corvane::XEventParams* args);
    // Bound to the cell template's button; every copy passes its own object.
    void OnButtonClick(engine::SceneObject* button);

    void LoadMapLevel();
    void CloneMap();
    void DestoryClones();
    [[nodiscard]] float PositionX(int col, float width, float space) const;
    [[nodiscard]] float PositionY(int row, float height, float space) const;
    [[nodiscard]] XItem* GetItemByIndex(int index) const;
    void UpdateSolidNumber();
    void UpdateHelpNumber();

    engine::Routine CrontabOpen();
    engine::Routine CrontabGameOver();

    // Scores and saves a cleared board whose level end is still waiting, at once, so that
    // a game that ends, pauses or leaves the board in the meantime loses no clear. The level
    // end itself goes on as before, without scoring twice.
    void CompleteLevelEnd();
    [[nodiscard]] bool LevelEndPending() const noexcept { return m_levelEndPending; }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    std::vector<XItem*> m_buttons;  // position i: the cell with index i + 1
    XModelMap* m_modelMap = nullptr;
    bool m_levelEndPending = false;  // cleared, and not scored yet
};
