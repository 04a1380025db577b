/*
 * Shows the music, sound and language choices as captions and colours, and changes them when their
 * buttons are pressed. The two switches live in the level model, the language in the preference
 * "language"; the panel keeps no copy, so each handler writes the choice first and then has the
 * captions set again from it. Music and language changes are also sent out as events for others to
 * act on.
 */
#include "game/view/XSettingPanel.h"

#include <iterator>
#include <string>

#include "engine/core/Value.h"
#include "engine/runtime/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "framework/XIl8NManager.h"
#include "framework/XUIManager.h"
#include "game/XGame.h"
#include "game/model/XModelMap.h"

namespace {

// Asks for the text at each call and keeps none, so setting a caption again is enough to follow a
// change of language.
std::string Localised(const char* key) { return XGame::Il18Manager()->GetValueByKey(key, {}); }

void SetText(engine::Text* label, std::string text) {
    if (label != nullptr) label->text = std::move(text);
}

}  // namespace

// Looked up on first use and kept from then on; a null result is not kept, so the next call looks
// again.
XModelMap* XSettingPanel::ModelMap() {
    if (m_modelMap == nullptr) m_modelMap = XGame::GetModel<XModelMap>();
    return m_modelMap;
}

void XSettingPanel::OnEnter(Corvane::XContext* context) {
    XViewBlur::OnEnter(context);
    if (m_animator != nullptr) m_animator->SetTrigger("IsOpen");
    SetMusicText();
    SetSoundText();
    SetCloseText();
    SetLanguageText();
}

void XSettingPanel::SetMusicText() {
    SetText(m_musicText, Localised(ModelMap()->MusicStatus() ? "On" : "Off"));
    ShowSwitch(m_musicText, ModelMap()->MusicStatus());
}

void XSettingPanel::SetSoundText() {
    SetText(m_soundText, Localised(ModelMap()->EffectStatus() ? "On" : "Off"));
    ShowSwitch(m_soundText, ModelMap()->EffectStatus());
}

// Expects the caption to be a direct child of its button. The caption is coloured first, so it
// still changes when there is no parent or the parent has no image to tint.
void XSettingPanel::ShowSwitch(engine::Text* caption, bool on) {
    if (caption == nullptr) return;
    caption->color = on ? m_onTextColor : m_offTextColor;
    engine::SceneObject* button = caption->Owner()->Parent();
    if (button == nullptr) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->color = on ? m_onColor : m_offColor;
}

void XSettingPanel::SetLanguageText() {
    const std::string chosen = engine::Preferences::GetString("language", "");
    // Each language by its own name, so that a player who cannot read the current one
    // still finds theirs.
    std::string caption = Localised("LanguageSystem");
    // An empty or unknown preference matches none of these and keeps the system caption.
    if (chosen == "English") caption = "English";
    if (chosen == "ChineseSimplified" || chosen == "Chinese") caption = "简体中文";
    if (chosen == "ChineseTraditional") caption = "繁體中文";
    SetText(m_languageText, caption);
}

void XSettingPanel::OnLanguage() {
    if (!XGame::UIManager()->OwnsInput(this)) return;
    ModelMap()->OnPlaySoundEffect();
    const std::string chosen = engine::Preferences::GetString("language", "");
    size_t next = 0;
    // Steps to the entry after the stored one and wraps at the end: "English" at 1 gives 2,
    // "ChineseTraditional" at 3 gives (3 + 1) % 4 = 0, the system's language. A value not in the
    // list leaves next at 0 too.
    for (size_t i = 0; i < std::size(kLanguageChoices); ++i) {
        if (chosen == kLanguageChoices[i]) next = (i + 1) % std::size(kLanguageChoices);
    }
    engine::Preferences::SetString("language", kLanguageChoices[next]);
    // Sent after the preference is stored and before the captions are fetched, so that listeners
    // can change the language in between.
    XGame::Controller()->SendEvent("OnChangeLanguage", {});
    SetMusicText();
    SetSoundText();
    SetCloseText();
    SetLanguageText();
}

void XSettingPanel::SetCloseText() { SetText(m_closeText, Localised("Close")); }

void XSettingPanel::OnMusic() {
    ModelMap()->OnPlaySoundEffect();
    // Read before the switch is turned, because the event below depends on the old state: music
    // that was on is stopped.
    const bool wasOn = ModelMap()->MusicStatus();
    ModelMap()->SetMusicStatus(!wasOn);
    XGame::Controller()->SendEvent(wasOn ? "StopMusic" : "PlayMusic", {engine::Value("BGMusic")});
    SetMusicText();
}

void XSettingPanel::OnSound() {
    // The click sounds only when effects were on before this press.
    ModelMap()->OnPlaySoundEffect();
    ModelMap()->SetEffectStatus(!ModelMap()->EffectStatus());
    SetSoundText();
}

void XSettingPanel::OnClose() {
    // Only while it is the screen on top: the pop is meant for this screen alone.
    if (!XGame::UIManager()->OwnsInput(this)) return;
    ModelMap()->OnPlaySoundEffect();
    XGame::UIManager()->Pop();
}
