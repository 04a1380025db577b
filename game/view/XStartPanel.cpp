/*
 * Prepares the start screen on each entry and replaces it with the screen whose button is pressed.
 * The handlers act only while this screen owns the input, and PopAndPush puts the new screen in
 * its place. Free play has one more condition, checked at entry for the lock picture and again at
 * the tap; a refused tap starts a routine that shows a word for a while.
 */
#include "game/view/XStartPanel.h"

#include <string>

#include "engine/runtime/Application.h"
#include "engine/runtime/Resources.h"
#include "framework/XIl8NManager.h"
#include "framework/XUIManager.h"
#include "game/XGame.h"
#include "game/model/XModelMap.h"
#include "game/model/XModelPlay.h"

void XStartPanel::OnEnter(Corvane::XContext* context) {
    XView::OnEnter(context);
    // Chosen anew on every entry: the language may have changed while the screen was away.
    if (m_titleLanguage != nullptr) m_titleLanguage->sprite = GetSprite();
    // Back at the start, the board screen plays the levels again.
    if (XModelPlay* play = XModelPlay::Find()) play->PlayLevels();
    if (m_freePlayLock != nullptr) m_freePlayLock->Owner()->SetActive(!IsFreePlayOpen());
    // Hides a word that was still showing when the screen was last left.
    if (m_word != nullptr) m_word->Owner()->SetActive(false);
}

std::shared_ptr<engine::Sprite> XStartPanel::GetSprite() const {
    std::string path;
    switch (XGame::Il18Manager()->Language()) {
        // Plain Chinese shares the Simplified picture; every language not named here gets the
        // default one.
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

void XStartPanel::OnDaily() {
    if (XGame::UIManager()->OwnsInput(this)) XGame::UIManager()->PopAndPush("DailyPanel");
}

bool XStartPanel::IsFreePlayOpen() { return XGame::GetModel<XModelMap>()->IsAllClear(); }

void XStartPanel::OnFreePlay() {
    if (!XGame::UIManager()->OwnsInput(this)) return;
    if (IsFreePlayOpen()) {
        XGame::UIManager()->PopAndPush("FreePlayPanel");
        return;
    }
    // Ends the routine of an earlier tap, which would otherwise hide the word too soon. With 2
    // seconds to show, a second tap at 1.5 would lose its word at 2.0; with the old routine
    // stopped it stays until 3.5.
    StopAllRoutines();
    StartRoutine(CrontabWord());
}

engine::Routine XStartPanel::CrontabWord() {
    if (m_word == nullptr) co_return;
    // Translated at each showing, so the word is in the language of the moment.
    m_word->text = XGame::Il18Manager()->GetValueByKey("FreeLocked", {});
    m_word->Owner()->SetActive(true);
    co_await engine::WaitForSeconds(m_wordSeconds);
    m_word->Owner()->SetActive(false);
}
