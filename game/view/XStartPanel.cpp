#include "game/view/XStartPanel.h"

#include <string>

#include "engine/Application.h"
#include "engine/Resources.h"
#include "framework/XIl8NManager.h"
#include "framework/XUIManager.h"
#include "game/XGame.h"

void XStartPanel::OnEnter(Corvane::XContext* context) {
    XView::OnEnter(context);
    // Chosen anew on every entry: the language may have changed while the screen was away.
    if (m_titleLanguage != nullptr) m_titleLanguage->sprite = GetSprite();
}

std::shared_ptr<engine::Sprite> XStartPanel::GetSprite() const {
    std::string path;
    switch (XGame::Il18Manager()->Language()) {
        case engine::SystemLanguage::Chinese:
        case engine::SystemLanguage::ChineseSimplified: path = "T/ks4"; break;
        case engine::SystemLanguage::ChineseTraditional: path = "T/ks5"; break;
        default: path = "T/ks6"; break;
    }
    return engine::Resources::LoadSprite(path);
}

// Only while it is the screen on top: the replacement is meant for this screen alone.
void XStartPanel::OnStartGame() {
    if (XGame::UIManager()->OwnsInput(this)) XGame::UIManager()->PopAndPush("GamePanel");
}

void XStartPanel::OnHelp() {
    if (XGame::UIManager()->OwnsInput(this)) XGame::UIManager()->PopAndPush("IntroPanel");
}

void XStartPanel::OnLevels() {
    if (XGame::UIManager()->OwnsInput(this)) XGame::UIManager()->PopAndPush("LevelPanel");
}
