// The statistics screen "StatsPanel", opened by "Ranking" where no game-centre service shows
// its board (the desktop and the browser): the player's own records, from the progress
// record, the daily file and the statistics file. An overlay; its close button pops it.
#pragma once

#include "engine/ui/Widgets.h"
#include "game/ui/XViewBlur.h"

class XStatsPanel : public engine::ComponentOf<XStatsPanel, XViewBlur> {
public:
    // Scene data: the value label of each row.
    engine::Text* m_levels = nullptr;
    engine::Text* m_stars = nullptr;
    engine::Text* m_perfect = nullptr;
    engine::Text* m_hints = nullptr;
    engine::Text* m_streak = nullptr;
    engine::Text* m_bestStreak = nullptr;
    engine::Text* m_daily = nullptr;
    engine::Text* m_free = nullptr;

    void OnEnter(Corvane::XContext* context) override;
    void OnClose();
    void Refresh();
};
