/*
 * Fills the ending screen's labels on entry, with the star count at zero and the buttons hidden,
 * then starts two routines that run side by side: one counts the stars up and afterwards reveals
 * the buttons, the other sets off the fireworks. Both wait m_countDelay first, so the count and
 * the first firework begin together. The button handlers leave through the UI manager's stack or
 * send controller events, and those that pop first check that the panel is still open.
 */
#include "game/view/XEndingPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/Value.h"
#include "engine/scene/Time.h"
#include "framework/XIl8NManager.h"
#include "framework/XPluginSDK.h"
#include "framework/XUIManager.h"
#include "game/XGame.h"
#include "game/model/XModelMap.h"
#include "game/view/XGameOverPanel.h"

namespace {

constexpr int kMostStarsALevel = 3;

}  // namespace

XModelMap* XEndingPanel::ModelMap() {
    if (m_modelMap == nullptr) m_modelMap = XGame::GetModel<XModelMap>();
    return m_modelMap;
}

// With 20 levels the goal is 20 * 3 = 60 stars.
int XEndingPanel::MostStars() { return ModelMap()->TotalLevelCount() * kMostStarsALevel; }

void XEndingPanel::OnEnter(Corvane::XContext* context) {
    XViewBlur::OnEnter(context);
    if (m_buttons != nullptr) m_buttons->SetActive(false);

    XModelMap* map = ModelMap();
    auto* il8n = XGame::Il18Manager();
    if (m_textLevels != nullptr) {
        m_textLevels->text = il8n->GetValueByKey("EndingText", {engine::Value(map->TotalLevelCount())});
    }
    if (m_textStars != nullptr) {
        m_textStars->text = il8n->GetValueByKey("TotalStars", {engine::Value(0), engine::Value(MostStars())});
    }
    if (m_textMore != nullptr) {
        m_textMore->text =
            il8n->GetValueByKey(map->TotalStars() >= MostStars() ? "EndingPerfect" : "EndingMore", {});
        // Stays hidden until CrontabCelebrate has shown the full total, so the verdict does not
        // come before the count.
        m_textMore->Owner()->SetActive(false);
    }
    for (engine::SceneObject* o : m_animated) {
        if (auto* animation = o != nullptr ? o->GetComponent<engine::Animation>() : nullptr) {
            if (animation->IsPlaying()) animation->Stop();
            animation->Play();
        }
    }
    StartRoutine(CrontabCelebrate());
    StartRoutine(CrontabFireworks());
    XGameOverPanel::AnnounceClear(*map);
}

void XEndingPanel::OnExit(Corvane::XContext* context) {
    XGame::PluginsSDK()->HideAds(Corvane::EAdsType::Banner);
    XViewBlur::OnExit(context);
}

engine::Routine XEndingPanel::CrontabCelebrate() {
    co_await engine::WaitForSeconds(m_countDelay);
    const int total = ModelMap()->TotalStars();
    auto* il8n = XGame::Il18Manager();
    const double start = engine::Time::Now();
    for (;;) {
        // A count time of zero or less gives 1 at once: no division by zero, and the total appears
        // on the first pass.
        const double t = m_countSeconds > 0 ? (engine::Time::Now() - start) / m_countSeconds : 1;
        // Quick at first, slowing towards the total.
        const double eased = 1 - std::pow(1 - std::min(t, 1.0), 3);
        // Halfway through, with 40 stars won, eased is 1 - 0.5^3 = 0.875 and 35 is shown.
        const int shown = static_cast<int>(std::lround(eased * total));
        if (m_textStars != nullptr) {
            m_textStars->text =
                il8n->GetValueByKey("TotalStars", {engine::Value(shown), engine::Value(MostStars())});
        }
        // Tested after the text is written, so the last pass, with t capped at 1, leaves the exact
        // total on screen.
        if (t >= 1) break;
        co_await engine::NextFrame();
    }
    if (m_textMore != nullptr) m_textMore->Owner()->SetActive(true);
    co_await engine::WaitForSeconds(m_buttonsDelay);
    if (m_buttons != nullptr) m_buttons->SetActive(true);
    if (ModelMap()->MusicStatus()) XGame::Controller()->SendEvent("PlayMusic", {engine::Value("BGMusic")});
}

engine::Routine XEndingPanel::CrontabFireworks() {
    co_await engine::WaitForSeconds(m_countDelay);
    for (engine::ParticleEffect* firework : m_fireworks) {
        if (firework != nullptr) firework->Play();
        // An empty slot still takes its turn, so a gap in the list shows as a pause.
        co_await engine::WaitForSeconds(m_fireworkSpacing);
    }
}

void XEndingPanel::OnLevels() {
    // A second tap while the screen gives way belongs to a screen no longer open.
    Corvane::XUIManager* ui = XGame::UIManager();
    if (!ui->IsOpen("EndingPanel")) return;
    ModelMap()->OnPlaySoundEffect();
    // The first pop removes this panel; PopAndPush then replaces the game panel beneath it.
    ui->Pop();
    ui->PopAndPush("LevelPanel");
}

void XEndingPanel::OnRestartGame() {
    if (!XGame::UIManager()->IsOpen("EndingPanel")) return;
    ModelMap()->OnPlaySoundEffect();
    // XGameMap answers this by resetting the steps, the undo history and the cells of the same
    // level, so a single pop back to the game panel is enough.
    XGame::Controller()->SendEvent("RefreshMap");
    XGame::UIManager()->Pop();
}

void XEndingPanel::OnGameCenter() {
    ModelMap()->OnPlaySoundEffect();
    XGame::PluginsSDK()->OpenGameCenter();
    // No game centre on this platform: the player's own records stand in for its board.
    Corvane::XUIManager* ui = XGame::UIManager();
    if (!XGame::PluginsSDK()->GameCenterAnswers() && ui->OwnsInput(this)) ui->Push("StatsPanel");
}

void XEndingPanel::OnFreePlay() {
    Corvane::XUIManager* ui = XGame::UIManager();
    if (!ui->IsOpen("EndingPanel")) return;
    ModelMap()->OnPlaySoundEffect();
    ui->Pop();
    ui->PopAndPush("FreePlayPanel");
}
