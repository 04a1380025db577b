#include "game/view/XGameOverPanel.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Format.h"
#include "engine/core/Value.h"
#include "framework/XIl8NManager.h"
#include "framework/XPluginSDK.h"
#include "framework/XUIManager.h"
#include "game/XGame.h"
#include "game/model/XMapItem.h"
#include "game/model/XModelMap.h"

namespace {

constexpr float kFirstStarDelay = 1.6f;
constexpr float kFlightSeconds = 1.0f;
constexpr float kStarSpacing = 0.3f;
constexpr float kButtonsDelay = 0.8f;
// A star bursts just before its flight ends, as it settles into its slot.
constexpr float kBurstDelay = 0.9f;

}  // namespace

XModelMap* XGameOverPanel::ModelMap() {
    if (m_modelMap == nullptr) m_modelMap = XGame::GetModel<XModelMap>();
    return m_modelMap;
}

void XGameOverPanel::Init() {
    XViewBlur::Init();
    // Recorded at set-up, before a flight has moved the stars. OnEnter restores these positions,
    // as the previous showing leaves the stars at the ends of their paths.
    for (size_t i = 0; i < m_stars.size(); ++i) {
        if (m_stars[i] != nullptr) m_originPosition[i] = m_stars[i]->LocalPosition();
    }
}

void XGameOverPanel::OnEnter(Corvane::XContext* context) {
    XViewBlur::OnEnter(context);
    if (m_buttons != nullptr) m_buttons->SetActive(false);

    XModelMap* map = ModelMap();
    auto* il8n = XGame::Il18Manager();
    if (m_textStep != nullptr)
        m_textStep->text = il8n->GetValueByKey("Step", {engine::Value(map->StepCount())});
    if (m_textBestStep != nullptr) {
        m_textBestStep->text =
            il8n->GetValueByKey("BestStep", {engine::Value(map->GetBestStepCount(map->LevelId()))});
    }

    if (m_textKept != nullptr) {
        // The record keeps the best: after a lesser clear it holds more than was just won.
        const XMapItem* kept = map->MapData().GetItemByLevelId(map->LevelId());
        m_textKept->text = kept != nullptr && kept->Star() > map->Star()
                               ? il8n->GetValueByKey("StarsKept", {engine::Value(kept->Star())})
                               : std::string();
    }

    if (m_image != nullptr) {
        if (auto* animation = m_image->Owner()->GetComponent<engine::Animation>()) {
            if (animation->IsPlaying()) animation->Stop();
            animation->Play();
        }
    }

    // A star waits out of sight until its flight: its start lies outside the card, where a
    // screen taller or wider than the game's own shape would show it.
    for (size_t i = 0; i < m_stars.size(); ++i) {
        if (m_stars[i] == nullptr) continue;
        m_stars[i]->SetLocalPosition(m_originPosition[i]);
        m_stars[i]->SetActive(false);
    }

    StartRoutine(ContrabStar());
    AnnounceClear(*map);
}

// Whoever calls this must hide the banner again when its screen closes, as the OnExit of both
// screens does.
void XGameOverPanel::AnnounceClear(XModelMap& map) {
    Corvane::XController* controller = XGame::Controller();
    if (map.MusicStatus()) controller->SendEvent("PlayMusic", {engine::Value("GameOver")});
    controller->SendEvent("StopMusic", {engine::Value("BGMusic")});

    auto* sdk = XGame::PluginsSDK();
    sdk->ShowAds(Corvane::EAdsType::Banner, Corvane::EAdsPos::Top);
    // Levels 5 and 10 leave no remainder and ask for the full-screen advertisement; level 7 does
    // not.
    if (map.LevelId() % 5 == 0) sdk->ShowAds(Corvane::EAdsType::FullScreen, Corvane::EAdsPos::Center);
}

void XGameOverPanel::OnExit(Corvane::XContext* context) {
    XGame::PluginsSDK()->HideAds(Corvane::EAdsType::Banner);
    XViewBlur::OnExit(context);
}

engine::Routine XGameOverPanel::ContrabStar() {
    co_await engine::WaitForSeconds(kFirstStarDelay);
    // The star count is read again before each star.
    for (int i = 0; i < ModelMap()->Star() && i < static_cast<int>(m_stars.size()); ++i) {
        engine::SceneObject* star = m_stars[static_cast<size_t>(i)];
        if (star != nullptr) {
            const engine::Value number(i + 1);
            const std::string path = engine::Format("path{0}", std::span<const engine::Value>(&number, 1));
            star->SetActive(true);
            engine::PathTween::MoveAlongPath(star, path, kFlightSeconds);
            if (auto* animation = star->GetComponent<engine::Animation>()) animation->Play();
            StartRoutine(ContrabParticleSystem(star));
        }
        co_await engine::WaitForSeconds(kStarSpacing);
    }
    co_await engine::WaitForSeconds(kButtonsDelay);
    if (m_buttons != nullptr) m_buttons->SetActive(true);
    if (ModelMap()->MusicStatus()) XGame::Controller()->SendEvent("PlayMusic", {engine::Value("BGMusic")});
}

engine::Routine XGameOverPanel::ContrabParticleSystem(engine::SceneObject* star) {
    co_await engine::WaitForSeconds(kBurstDelay);
    if (auto* particles = star->GetComponent<engine::ParticleEffect>()) particles->Play();
}

void XGameOverPanel::OnNextGame() {
    // Only while it is the screen on top: the pop is meant for this screen alone.
    if (!XGame::UIManager()->OwnsInput(this)) return;
    ModelMap()->OnPlaySoundEffect();
    // Sent before the pop because the game screen, on resuming, themes itself from the current
    // level number.
    XGame::Controller()->SendEvent("NextGame");
    XGame::UIManager()->Pop();
}

void XGameOverPanel::OnRestartGame() {
    if (!XGame::UIManager()->OwnsInput(this)) return;
    ModelMap()->OnPlaySoundEffect();
    XGame::Controller()->SendEvent("RefreshMap");
    XGame::UIManager()->Pop();
}

void XGameOverPanel::OnShowShortest() {
    if (!XGame::UIManager()->OwnsInput(this)) return;
    ModelMap()->OnPlaySoundEffect();
    XGame::UIManager()->Pop();
    XGame::Controller()->SendEvent("ShowShortest");
}

void XGameOverPanel::OnGameCenter() {
    ModelMap()->OnPlaySoundEffect();
    XGame::PluginsSDK()->OpenGameCenter();
    // No game centre on this platform: the player's own records stand in for its board.
    Corvane::XUIManager* ui = XGame::UIManager();
    if (!XGame::PluginsSDK()->GameCenterAnswers() && ui->OwnsInput(this)) ui->Push("StatsPanel");
}
