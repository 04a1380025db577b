// Tells the player, over whatever screen is shown, what the level flow asks to be told (a
// progress record restored or reset, a save that failed, another game on the same data
// folder), in the player's language, without stopping the game.
#pragma once

#include "engine/scene/Component.h"
#include "framework/XEventParams.h"

namespace engine {
class Toast;
}

class XNotice : public engine::ComponentOf<XNotice> {
public:
    // Scene data: the toast, and the heights its body is shown at (canvas units) over the
    // tutorial, whose tip fills the top, and over every other screen.
    engine::Toast* m_toast = nullptr;
    float m_y = 0;
    float m_tutorialY = 0;

    // Shows what was raised before this component started, then listens for "ShowNotice".
    void Start() override;
    // Keeps the body where it covers nothing of the screen beneath.
    void Update() override;
    void OnShowNotice(Corvane::XEventParams* args);
};
