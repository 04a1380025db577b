// The settings screen over the game board: the music switch, the sound-effect switch, the
// language and a close button, on a frosted picture of the board.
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
    // Optional: the language button's caption, and the looks of a switch that is on and
    // one that is off (button tint, caption colour), so that they differ at a glance.
    engine::Text* m_languageText = nullptr;
    engine::Color m_onColor = engine::Color::White();
    engine::Color m_onTextColor = engine::Color::Black();
    engine::Color m_offColor = engine::Color::White();
    engine::Color m_offTextColor = engine::Color::Black();

    void OnEnter(Corvane::XContext* context) override;
    void SetMusicText();
    void SetSoundText();
    void SetCloseText();
    void SetLanguageText();

    // Button handlers.
    void OnMusic();
    void OnSound();
    void OnClose();
    // The next choice of language: the system's, English, Simplified, Traditional Chinese.
    void OnLanguage();
    // The preference "language" the choices go through, in order ("" follows the system).
    static constexpr const char* kLanguageChoices[] = {"", "English", "ChineseSimplified",
                                                       "ChineseTraditional"};

    [[nodiscard]] XModelMap* ModelMap();

private:
    void ShowSwitch(engine::Text* caption, bool on);

    XModelMap* m_modelMap = nullptr;
};
