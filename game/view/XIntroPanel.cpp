#include "game/view/XIntroPanel.h"

#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/scene/Time.h"
#include "framework/XEventHandler.h"
#include "framework/XIl8NManager.h"
#include "framework/XUIManager.h"
#include "game/XGame.h"
#include "game/model/XModelData.h"
#include "game/model/XModelMap.h"
#include "game/ui/XHande.h"
#include "game/view/XItem.h"

namespace {

constexpr float kRevealSpacing = 0.05f;
constexpr double kFirstTipSeconds = 3;
constexpr double kLastTipSeconds = 5;
constexpr size_t kCentre = 4;
// Where the hand points, in the local frame of the centre cell (its middle, where the tap
// is asked for) and of the counter.
constexpr engine::Vec3 kHandAtCentre{0, 0, 0};
constexpr engine::Vec3 kHandAtCounter{30, 0, 0};

void SendTip(const char* key) {
    const std::string text = XGame::Il18Manager()->GetValueByKey(key, {});
    XGame::Controller()->SendEvent("UpdateTips", {engine::Value(text)});
}

}  // namespace

void XIntroPanel::Init() {
    XView::Init();
    XGame::Controller()->RegisterEvent("UpdateTips",
                                       Corvane::XEventHandler::Bind(this, &XIntroPanel::OnUpdateTips));
}

void XIntroPanel::OnEnter(Corvane::XContext* context) {
    XView::OnEnter(context);
    m_clickMap = false;
    m_clickTurn = false;
    if (m_handle != nullptr) m_handle->Stop();
    XGame::GetModel<XModelMap>()->OpenIntro();
    // The counter tells the truth about the tutorial board, so it is read after the board
    // state has been loaded.
    ShowLitCount();
    StartRoutine(CrontabOpen());
    StartRoutine(CrontabIntro());
}

void XIntroPanel::OnExit(Corvane::XContext* context) {
    XView::OnExit(context);
    auto* map = XGame::GetModel<XModelMap>();
    map->OpenNormal();
    map->SetIsIntro(true);
}

engine::Routine XIntroPanel::CrontabOpen() {
    auto* ui = XGame::UIManager();
    ui->CloseRaycast();
    for (size_t j = 0; j < m_items.size(); ++j) {
        if (m_items[j] == nullptr) continue;
        m_items[j]->SetIndexX(static_cast<int>(j / 3));
        m_items[j]->SetIndexY(static_cast<int>(j % 3));
        m_items[j]->Init();
    }
    const std::vector<int> order = XGame::GetModel<XModelData>()->GetStartList(0, 0);
    for (const int k : order) {
        if (k >= 1 && k <= static_cast<int>(m_items.size()) &&
            m_items[static_cast<size_t>(k - 1)] != nullptr) {
            m_items[static_cast<size_t>(k - 1)]->PlayOpen();
        }
        co_await engine::WaitForSeconds(kRevealSpacing);
    }
    ui->OpenRaycast();
}

engine::Routine XIntroPanel::CrontabIntro() {
    // Tip 1: ends after more than 3 s of real time, or at a tap on the map area.
    SendTip("Tip1");
    double t1 = engine::Time::RealTimeSinceStartup();
    {
        engine::WaitUntil wait([this, &t1] {
            return engine::Time::RealTimeSinceStartup() - t1 > kFirstTipSeconds || m_clickMap;
        });
        co_await wait;
    }

    // Tip 2: the hand on the centre cell, which alone accepts taps until it is turned.
    engine::SceneObject* centre = m_items[kCentre] != nullptr ? m_items[kCentre]->Owner() : nullptr;
    if (m_handle != nullptr && centre != nullptr) m_handle->Open(centre->TransformPoint(kHandAtCentre));
    SetCentreTappable(true);
    SendTip("Tip2");
    {
        engine::WaitUntil wait([this] { return m_clickTurn; });
        co_await wait;
    }

    // Tip 3: the hand beside the counter; a tap on the map area made before now is dropped.
    SetCentreTappable(false);
    SendTip("Tip3");
    if (m_handle != nullptr && m_numberLabel != nullptr) {
        m_handle->Open(m_numberLabel->Owner()->TransformPoint(kHandAtCounter));
    }
    m_clickMap = false;
    t1 = engine::Time::RealTimeSinceStartup();
    {
        engine::WaitUntil wait([this, &t1] {
            return m_clickMap || engine::Time::RealTimeSinceStartup() - t1 > kLastTipSeconds;
        });
        co_await wait;
    }

    OnIntroOver();
}

void XIntroPanel::OnUpdateTips(Corvane::XEventParams* args) {
    const std::string text = args != nullptr ? args->GetArgv<std::string>(0) : std::string();
    if (m_tips == nullptr) return;
    if (text.empty()) {
        m_tips->SetActive(false);
        return;
    }
    m_tips->SetActive(true);
    if (m_tipLabel != nullptr) m_tipLabel->text = text;
}

void XIntroPanel::OpenClickMap() {
    XGame::GetModel<XModelMap>()->OnPlaySoundEffect();
    m_clickMap = true;
}

void XIntroPanel::OnTurn() {
    XGame::GetModel<XModelMap>()->OnPlaySoundEffect();
    const std::vector<int> flipped = XGame::GetModel<XModelData>()->ClickMap(1, 1);
    for (const int k : flipped) {
        if (k < 1 || k > static_cast<int>(m_items.size())) continue;
        XItem* item = m_items[static_cast<size_t>(k - 1)];
        // The cell runs its own flip, so that the panel's routines never cut it short.
        if (item != nullptr) item->StartRoutine(item->CrontabPlayTurn());
    }
    m_clickTurn = true;
    // At once, not only when the next tip begins: a second tap in this frame must not
    // flip the cross back.
    SetCentreTappable(false);
    ShowLitCount();
}

bool XIntroPanel::OnBackPressed() {
    if (!XGame::UIManager()->OwnsInput(this)) return false;
    XGame::UIManager()->PopAndPush("StartPanel");
    return true;
}

void XIntroPanel::OnIntroOver() {
    // Read before the pop: the pop runs OnExit, which sets it.
    const bool replay = XGame::GetModel<XModelMap>()->IsIntro();
    XGame::UIManager()->PopAndPush(replay ? "StartPanel" : "GamePanel");
}

void XIntroPanel::ShowLitCount() {
    if (m_numberLabel != nullptr) {
        m_numberLabel->text = std::to_string(XGame::GetModel<XModelData>()->SolidNumber());
    }
}

void XIntroPanel::SetCentreTappable(bool tappable) {
    if (m_items[kCentre] == nullptr) return;
    if (auto* image = m_items[kCentre]->Owner()->GetComponent<engine::Image>())
        image->raycastTarget = tappable;
}
