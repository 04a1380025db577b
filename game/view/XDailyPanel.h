// The daily puzzle's screen "DailyPanel": today's date and board (its size and par, and
// where the day stands in a week that grows harder), the streak of days solved, today's
// result once solved, and a share line that tells the score without the board. Reached from
// the start screen, and again when the day's board is cleared; back returns to the start.
#pragma once

#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "framework/XView.h"

class XModelPlay;

class XDailyPanel : public engine::ComponentOf<XDailyPanel, Corvane::XView> {
public:
    // Scene data.
    engine::Text* m_dateText = nullptr;             // "Saturday 2027-01-02"
    engine::Text* m_boardText = nullptr;            // size and par
    engine::Text* m_streakText = nullptr;           // streak and best streak
    engine::Text* m_resultText = nullptr;           // today's result, or not yet
    engine::Text* m_shareText = nullptr;            // the line a share copies
    engine::Text* m_wordText = nullptr;             // "copied", for a moment
    engine::Text* m_playText = nullptr;             // the play button's caption
    engine::SceneObject* m_shareButton = nullptr;   // shown once today is solved
    std::array<engine::SceneObject*, 3> m_stars{};  // each with an "Earned" child
    std::array<engine::Image*, 7> m_week{};         // Monday to Sunday, taller as they harden
    engine::Color m_dayColor;                       // a day of the week
    engine::Color m_todayColor;                     // today
    float m_wordSeconds = 2.0f;

    void OnEnter(Corvane::XContext* context) override;

    // Button handlers.
    void OnPlay();
    void OnShare();
    void OnBack();

    // Today's share line in the current language; empty while today is unsolved.
    [[nodiscard]] std::string ShareLine() const;
    void Refresh();

private:
    engine::Routine CrontabWord();
};
