/*
 * Fills the daily screen from today's date, the plan made for it and the stored result, and
 * handles its three buttons. Entering runs the base entry, clears any notice left over and
 * refreshes the texts. Each button handler first checks that this screen owns the input; playing
 * and going back then replace it with another screen.
 */
#include "game/view/XDailyPanel.h"

#include "engine/core/Value.h"
#include "engine/runtime/Clipboard.h"
#include "framework/XIl8NManager.h"
#include "framework/XUIManager.h"
#include "game/XGame.h"
#include "game/model/XDailyPuzzle.h"
#include "game/model/XModelMap.h"
#include "game/model/XModelPlay.h"

namespace {

XModelPlay* Play() { return XGame::GetModel<XModelPlay>(); }

std::string Text(const std::string& key, const engine::Values& values = {}) {
    return XGame::Il18Manager()->GetValueByKey(key, values);
}

}  // namespace

void XDailyPanel::OnEnter(Corvane::XContext* context) {
    XView::OnEnter(context);
    // A notice may still be waiting from the last visit. Stopping its routine alone would leave
    // the word visible, so it is also hidden by hand.
    StopAllRoutines();
    if (m_wordText != nullptr) m_wordText->Owner()->SetActive(false);
    Refresh();
}

void XDailyPanel::Refresh() {
    const XDate today = XCalendar::Today();
    const XLevelGenerator::Plan plan = XDailyPuzzle::PlanFor(today);
    const XModelPlay* play = Play();
    // Null while today is unsolved; the result, stars, share button and play caption below depend
    // on it.
    const XDailyItem* solved = play->Daily().Find(today);
    if (m_dateText) {
        m_dateText->text = Text("Weekday" + std::to_string(today.Weekday())) + "  " + today.ToString();
    }
    if (m_boardText)
        m_boardText->text = Text("DailyBoard", {engine::Value(plan.col), engine::Value(plan.clicks)});
    if (m_streakText) {
        m_streakText->text =
            Text("DailyStreak", {engine::Value(play->Streak()), engine::Value(play->BestStreak())});
    }
    if (m_resultText) {
        m_resultText->text =
            solved != nullptr
                ? Text("DailySolved", {engine::Value(solved->Steps()), engine::Value(solved->Par())})
                : Text("DailyNotYet");
    }
    for (size_t i = 0; i < m_stars.size(); ++i) {
        if (m_stars[i] == nullptr) continue;
        m_stars[i]->SetActive(solved != nullptr);
        // With a result of 2 stars, indexes 0 and 1 show their earned picture and index 2 does
        // not.
        if (auto* earned = m_stars[i]->FindChild("Earned")) {
            earned->SetActive(solved != nullptr && static_cast<int>(i) < solved->Star());
        }
    }
    for (size_t i = 0; i < m_week.size(); ++i) {
        if (m_week[i] != nullptr) {
            // The slots run Monday to Sunday, so the match relies on Weekday() giving 0 for
            // Monday.
            m_week[i]->color = static_cast<int>(i) == today.Weekday() ? m_todayColor : m_dayColor;
        }
    }
    if (m_shareText) m_shareText->text = ShareLine();
    if (m_shareButton) m_shareButton->SetActive(solved != nullptr);
    if (m_playText) m_playText->text = Text(solved != nullptr ? "PlayAgain" : "PlayBoard");
}

std::string XDailyPanel::ShareLine() const {
    const XDate today = XCalendar::Today();
    const XDailyItem* solved = Play()->Daily().Find(today);
    if (solved == nullptr) return {};
    const std::string stars = XDailyPuzzle::StarText(solved->Star(), Text("StarFull"), Text("StarEmpty"));
    return Text("DailyShare", XDailyPuzzle::ShareValues(today, solved->Steps(), solved->Par(), stars));
}

void XDailyPanel::OnPlay() {
    if (!XGame::UIManager()->OwnsInput(this)) return;
    XGame::GetModel<XModelMap>()->OnPlaySoundEffect();
    Play()->PlayDaily();
    XGame::UIManager()->PopAndPush("GamePanel");
}

void XDailyPanel::OnShare() {
    if (!XGame::UIManager()->OwnsInput(this)) return;
    const std::string line = ShareLine();
    // An unsolved day gives an empty line: no sound, no copy and no notice.
    if (line.empty()) return;
    XGame::GetModel<XModelMap>()->OnPlaySoundEffect();
    engine::Clipboard::SetText(line);
    // Without this, a second share during the notice would let the first routine hide the word
    // early; restarting gives it the full time again.
    StopAllRoutines();
    StartRoutine(CrontabWord());
}

void XDailyPanel::OnBack() {
    if (!XGame::UIManager()->OwnsInput(this)) return;
    XGame::GetModel<XModelMap>()->OnPlaySoundEffect();
    XGame::UIManager()->PopAndPush("StartPanel");
}

engine::Routine XDailyPanel::CrontabWord() {
    if (m_wordText == nullptr) co_return;
    m_wordText->text = Text("ShareCopied");
    m_wordText->Owner()->SetActive(true);
    co_await engine::WaitForSeconds(m_wordSeconds);
    m_wordText->Owner()->SetActive(false);
}
