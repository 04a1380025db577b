// The board view: builds the cells of the level being played inside the board area,
// reveals them in a spiral, turns a click into the flip rule, shows the lit and hint
// counts, marks the hint cell, and scores a cleared board before handing over to the
// game-over screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/model/XBoardAnswers.h"
#include "game/model/XTapHistory.h"

namespace engine {
class SceneObject;
class Text;
class Toast;
}  // namespace engine
namespace Corvane {
class XEventParams;
}
class XItem;
class XLevelInfo;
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

    // ---- beside the board's own flow: steps and par, undo, the lasting hint mark, the
    // board's answers, and the shortest answer played back. All optional scene data. ----
    engine::Text* m_stepsText = nullptr;         // "Steps 7 · ★★★ 5 · ★★ 8"
    engine::Text* m_answersText = nullptr;       // "256 answers · shortest 9"; empty for one answer
    engine::SceneObject* m_hintMark = nullptr;   // a ring laid over the hinted cell, under m_board
    engine::SceneObject* m_undo = nullptr;       // the undo button: shaken when nothing is undone
    engine::SceneObject* m_tipButton = nullptr;  // looks spent with no hint left
    engine::Toast* m_toast = nullptr;            // says when hints come back
    float m_replayStep = 0.55f;                  // seconds between the taps of a replay

    // Takes back the last tap of this attempt: the same cells flip back and the step count
    // drops by one. Refused (a shake of the button, nothing else) with no tap to take back,
    // once the board is cleared, and while the board is revealed or replayed.
    void OnUndo(Corvane::XEventParams* args);
    // After a clear: plays the shortest answer over the start board, then shows the
    // game-over screen again. The level's result stays as it was scored.
    void OnShowShortest(Corvane::XEventParams* args);
    [[nodiscard]] const XTapHistory& History() const noexcept { return m_history; }
    // The cell the lasting hint mark is on (cell index), 0 for none.
    [[nodiscard]] int HintedCell() const noexcept { return m_hinted; }
    [[nodiscard]] bool Replaying() const noexcept { return m_replaying; }
    // The answers of the level's start board, worked out when the board is built.
    [[nodiscard]] const XBoardAnswers& StartAnswers() const noexcept { return m_answers; }
    // The texts of the two labels for the current state; also what they show.
    [[nodiscard]] std::string StepsText();
    [[nodiscard]] std::string AnswersText();
    void UpdateInfo();
    void OnChangeLanguage(Corvane::XEventParams* args);

    engine::Routine CrontabReplay();

    // Scores and saves a cleared board whose level end is still waiting, at once, so that
    // a game that ends, pauses or leaves the board in the meantime loses no clear. The level
    // end itself goes on as before, without scoring twice.
    void CompleteLevelEnd();
    [[nodiscard]] bool LevelEndPending() const noexcept { return m_levelEndPending; }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void MarkHint(int index);
    // Stops counting a replay as running (its routine was stopped) and lets input in again.
    void EndReplay();
    void Refuse(engine::SceneObject* button);
    void UpdateTipLook();
    void WorkOutAnswers();

    std::vector<XItem*> m_buttons;  // position i: the cell with index i + 1
    XModelMap* m_modelMap = nullptr;
    XTapHistory m_history;
    XBoardAnswers m_answers;
    std::shared_ptr<const XLevelInfo> m_answersBoard;  // the board m_answers belongs to
    int m_hinted = 0;
    bool m_replaying = false;
    bool m_levelEndPending = false;  // cleared, and not scored yet
};
