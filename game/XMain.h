// The root component: its start routine starts the game, and it turns the application's
// focus and pause notifications into analytics sessions and the events "AppPause" and
// "AppFocus".
#pragma once

#include "engine/scene/Component.h"

class XMain : public engine::ComponentOf<XMain> {
public:
    int FPS = 60;

    // Write-only in spirit: the last reported paused-or-unfocused state.
    void SetPaused(bool value);

    void Start() override;
    void OnApplicationFocus(bool hasFocus) override { SetPaused(!hasFocus); }
    void OnApplicationPause(bool pauseStatus) override { SetPaused(pauseStatus); }

private:
    bool m_paused = false;
};
