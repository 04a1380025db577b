// The free-play screen "FreePlayPanel", open once every level is cleared: the player picks a
// board size from 3 x 3 to 10 x 10 and plays generated boards of it, one after another,
// each proved solvable and given its par. A cleared board comes back here with its result;
// back returns to the start.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "framework/XView.h"

class XFreePlayPanel : public engine::ComponentOf<XFreePlayPanel, Corvane::XView> {
public:
    // Scene data.
    std::vector<engine::Image*> m_sizes;        // one per size, smallest first
    engine::Color m_sizeColor;                  // a size not chosen
    engine::Color m_chosenColor;                // the chosen size
    engine::Color m_captionColor;               // the caption "Caption" of a size not chosen
    engine::Color m_chosenCaptionColor;         // of the chosen size
    engine::Text* m_resultText = nullptr;       // the board last cleared, or what free play is
    engine::Text* m_playText = nullptr;         // the play button's caption
    engine::Text* m_clearedText = nullptr;      // boards cleared in all
    std::vector<engine::SceneObject*> m_stars;  // of the last result, each with an "Earned" child

    void OnEnter(Corvane::XContext* context) override;

    // Button handlers.
    void OnSize(int size);
    void OnPlay();
    void OnBack();

    [[nodiscard]] int ChosenSize() const noexcept { return m_size; }
    void Refresh();

private:
    int m_size = 5;
};
