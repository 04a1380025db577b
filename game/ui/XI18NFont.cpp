/*
 * Picks one of three fonts from the current language and writes it into the texts of the whole
 * subtree. Awake and Start apply it directly, and the registered event runs the same handler
 * later.
 */
#include "game/ui/XI18NFont.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "framework/XEventHandler.h"
#include "framework/XIl8NManager.h"
#include "game/XGame.h"

void XI18NFont::Awake() {
    if (XGame::Il18Manager() != nullptr) OnChangeLanguage(nullptr);
}

void XI18NFont::Start() {
    XGame::Controller()->RegisterEvent("OnChangeLanguage",
                                       Corvane::XEventHandler::Bind(this, &XI18NFont::OnChangeLanguage));
    if (XGame::Il18Manager() != nullptr) OnChangeLanguage(nullptr);
}

std::shared_ptr<engine::Font> XI18NFont::GetFont() const {
    auto* il8n = XGame::Il18Manager();
    // Without a localisation manager the language counts as English. Languages that the switch
    // doesn't list get the English font too.
    const auto language = il8n ? il8n->Language() : engine::SystemLanguage::English;
    switch (language) {
        case engine::SystemLanguage::Chinese:
        case engine::SystemLanguage::ChineseSimplified: return m_chineseFont;
        case engine::SystemLanguage::ChineseTraditional: return m_chineseTraditionalFont;
        default: return m_englishFont;
    }
}

void XI18NFont::OnChangeLanguage(Corvane::XEventParams* /*args*/) {
    const std::shared_ptr<engine::Font> font = GetFont();
    // Texts added beneath this object later keep their own font until the handler runs again.
    for (engine::Text* text : Owner()->GetComponentsInChildren<engine::Text>(true)) {
        if (text->font != font) text->font = font;
    }
}
