// The settings screen over the game board: the music switch, the sound-effect switch and a
// close button, on a frosted picture of the board.
#pragma once

#include "engine/anim/Animation.h"
#include "engine/ui/Widgets.h"
#include "game/ui/XViewBlur.h"

class XModelMap;

class XSettingPanel : public engine::ComponentOf<XSettingPanel, XViewBlur> {
public:
    // Scene data.
    engine::Text* m_musicText = nullptr;
    engine::Text* m_soundText = nullptr;
    engine::Text* m_closeText = nullptr;
    engine::Animator* m_animator = nullptr;

    void OnEnter(Corvane::XContext* context) override;
    void SetMusicText();
    void SetSoundText();
    void SetCloseText();

    // Button handlers.
    void OnMusic();
    void OnSound();
    void OnClose();

    [[nodiscard]] XModelMap* ModelMap();

private:
    XModelMap* m_modelMap = nullptr;
};
