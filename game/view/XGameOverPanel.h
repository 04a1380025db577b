// The screen shown when a level has been cleared: the steps taken and the best possible, the
// earned stars flying in one after the other, then the buttons for the next level, a restart
// and the game-centre board. A banner advertisement stays up while it is open.
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/ui/XViewBlur.h"

class XModelMap;

class XGameOverPanel : public engine::ComponentOf<XGameOverPanel, XViewBlur> {
public:
    // Scene data.
    engine::Text* m_textStep = nullptr;
    engine::Text* m_textBestStep = nullptr;
    engine::Image* m_image = nullptr;  // its object's animation plays on every entry
    // In flying order; as many as the highest star count.
    std::array<engine::SceneObject*, 3> m_stars{};
    engine::SceneObject* m_buttons = nullptr;
    // Beside the Part's labels: says that the stars kept from before stay, after a clear that
    // earned fewer; empty otherwise. Optional.
    engine::Text* m_textKept = nullptr;

    void Init() override;
    void OnEnter(Corvane::XContext* context) override;
    void OnExit(Corvane::XContext* context) override;

    // Button handlers.
    void OnNextGame();
    void OnRestartGame();
    void OnGameCenter();
    // Closes the screen and has the board play the shortest answer over the start board;
    // the screen comes back when it is done.
    void OnShowShortest();

    // The star sequence, then the buttons.
    engine::Routine ContrabStar();
    // The burst of one star as it lands.
    engine::Routine ContrabParticleSystem(engine::SceneObject* star);

    [[nodiscard]] XModelMap* ModelMap();

    // What a cleared level brings on entry: the game-over tune in place of the background
    // music, the banner at the top, and a full-screen advertisement after every fifth level.
    static void AnnounceClear(XModelMap& map);

private:
    std::array<engine::Vec3, 3> m_originPosition{};
    XModelMap* m_modelMap = nullptr;
};
