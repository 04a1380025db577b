/*
 * Looks its key up in the localisation manager and writes the result into the text on the same
 * object; Awake, Start and the language event share one handler.
 */
#include "game/ui/XI18NLabel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "framework/XEventHandler.h"
#include "framework/XIl8NManager.h"
#include "game/XGame.h"

void XI18NLabel::Awake() { OnChangeLanguage(nullptr); }

void XI18NLabel::Start() {
    OnChangeLanguage(nullptr);
    XGame::Controller()->RegisterEvent("OnChangeLanguage",
                                       Corvane::XEventHandler::Bind(this, &XI18NLabel::OnChangeLanguage));
}

void XI18NLabel::OnChangeLanguage(Corvane::XEventParams* /*args*/) {
    auto* text = Owner()->GetComponent<engine::Text>();
    auto* il8n = XGame::Il18Manager();
    // With no text or no manager, the label keeps what it shows.
    if (text == nullptr || il8n == nullptr) return;
    text->text = il8n->GetValueByKey(m_key, {});
}
