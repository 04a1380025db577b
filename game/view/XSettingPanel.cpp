/*
 * Shows the music and effect switches and flips them on a press. Their state lives in XModelMap,
 * not here: a press writes the opposite value there, and the label is then set from the model
 * again, so the two agree. OnEnter sets every label anew, which also picks up the current
 * language.
 */
#include "game/view/XSettingPanel.h"

#include "engine/Value.h"
#include "framework/XIl8NManager.h"
#include "framework/XUIManager.h"
#include "game/XGame.h"
#include "game/model/XModelMap.h"

namespace {

std::string Localised(const char* key) { return XGame::Il18Manager()->GetValueByKey(key, {}); }

// A label not assigned in the scene is skipped.
void SetText(engine::Text* label, std::string text) {
    if (label != nullptr) label->text = std::move(text);
}

}  // namespace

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
}

void XSettingPanel::SetMusicText() {
    SetText(m_musicText, Localised(ModelMap()->MusicStatus() ? "On" : "Off"));
}

void XSettingPanel::SetSoundText() {
    SetText(m_soundText, Localised(ModelMap()->EffectStatus() ? "On" : "Off"));
}

void XSettingPanel::SetCloseText() { SetText(m_closeText, Localised("Close")); }

void XSettingPanel::OnMusic() {
    ModelMap()->OnPlaySoundEffect();
    // Kept from before the change, because the event depends on the old state: music that was on
    // sends "StopMusic", music that was off sends "PlayMusic".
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
