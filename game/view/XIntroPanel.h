// The tutorial: a 3 x 3 board of its own showing level 0, revealed cell by cell, and three
// tips that teach the flip rule: a general one, one that waits for a tap on the centre cell,
// and one that points at the counter. It hands over to the game (first run) or back to the
// start screen (replay).
#pragma once

#include <array>

#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "framework/XEventParams.h"
#include "framework/XView.h"

class XHande;
class XItem;

class XIntroPanel : public engine::ComponentOf<XIntroPanel, Corvane::XView> {
public:
    // Scene data.
    engine::SceneObject* m_tips = nullptr;
    engine::Text* m_tipLabel = nullptr;
    engine::Text* m_numberLabel = nullptr;
    XHande* m_handle = nullptr;
    // Row by row: element j is row j / 3, column j % 3; element 4 is the centre cell.
    std::array<XItem*, 9> m_items{};

    void Init() override;
    void OnEnter(Corvane::XContext* context) override;
    void OnExit(Corvane::XContext* context) override;
    // Back leaves the tutorial for the start screen, as a finished replay does.
    bool OnBackPressed() override;

    // Button handlers: a tap on the map area, a tap on the centre cell.
    void OpenClickMap();
    void OnTurn();

    engine::Routine CrontabOpen();
    engine::Routine CrontabIntro();

    void OnUpdateTips(Corvane::XEventParams* args);
    void OnIntroOver();

private:
    void ShowLitCount();
    void SetCentreTappable(bool tappable);

    bool m_clickMap = false;
    bool m_clickTurn = false;
};
