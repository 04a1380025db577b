// Tells the player, over whatever screen is shown, what the level flow asks to be told (a
// progress record restored or reset, a save that failed, another game on the same data
// folder), in the player's language, without stopping the game.
#pragma once

#include "engine/Component.h"
#include "framework/XEventParams.h"

namespace engine {
class Toast;
}

class XNotice : public engine::ComponentOf<XNotice> {
public:
    // Scene data.
    engine::Toast* m_toast = nullptr;

    // Shows what was raised before this component started, then listens for "ShowNotice".
    void Start() override;
    void OnShowNotice(Corvane::XEventParams* args);
};
