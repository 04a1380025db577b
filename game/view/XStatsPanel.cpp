/*
 * Gathers the player's records from the play model and the level model and writes them into the
 * row labels. This happens on each entry, so the numbers are those of the moment the screen opens.
 * Levels and stars are shown as a pair, reached and possible, through a translated pattern; the
 * other rows are bare numbers.
 */
#include "game/view/XStatsPanel.h"

#include <string>

#include "engine/core/Value.h"
#include "framework/XIl8NManager.h"
#include "framework/XUIManager.h"
#include "game/XGame.h"
#include "game/model/XModelMap.h"
#include "game/model/XModelPlay.h"

void XStatsPanel::OnEnter(Corvane::XContext* context) {
    XViewBlur::OnEnter(context);
    Refresh();
}

void XStatsPanel::Refresh() {
    const XModelPlay::Records r = XGame::GetModel<XModelPlay>()->GatherRecords(*XGame::GetModel<XModelMap>());
    auto* il8n = XGame::Il18Manager();
    // Skips a row whose label the scene does not supply, so the others are still filled.
    auto set = [](engine::Text* t, std::string s) {
        if (t != nullptr) t->text = std::move(s);
    };
    set(m_levels, il8n->GetValueByKey("StatOf", {engine::Value(r.levelsCleared), engine::Value(r.levels)}));
    set(m_stars, il8n->GetValueByKey("StatOf", {engine::Value(r.stars), engine::Value(r.mostStars)}));
    set(m_perfect, std::to_string(r.perfectClears));
    set(m_hints, std::to_string(r.hintsUsed));
    set(m_streak, std::to_string(r.streak));
    set(m_bestStreak, std::to_string(r.bestStreak));
    set(m_daily, std::to_string(r.dailySolved));
    set(m_free, std::to_string(r.freeCleared));
}

void XStatsPanel::OnClose() {
    // Pop takes no screen to remove, so a press that arrives while another screen has the input
    // must stop here.
    if (!XGame::UIManager()->OwnsInput(this)) return;
    XGame::GetModel<XModelMap>()->OnPlaySoundEffect();
    XGame::UIManager()->Pop();
}
