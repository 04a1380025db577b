#include "game/view/XGameMap.h"

#include <algorithm>
#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "framework/ObjectExtension.h"
#include "framework/XEventHandler.h"
#include "framework/XUIManager.h"
#include "game/XGame.h"
#include "game/model/XModelData.h"
#include "game/model/XModelMap.h"
#include "game/model/XModelPlay.h"
#include "game/view/XItem.h"

namespace {

// Margin around the grid on each side, and the sum of the gaps across (or down).
constexpr float kMargin = 50;
constexpr float kGaps = 180;
constexpr float kMaxCell = 130;

XModelData* Data() { return XGame::GetModel<XModelData>(); }

}  // namespace

XGameMap::XGameMap(const XGameMap& other)
    : ComponentOf(other),
      m_board(other.m_board),
      m_button(other.m_button),
      m_number(other.m_number),
      m_helpNumber(other.m_helpNumber) {}

XModelMap* XGameMap::ModelMap() {
    if (m_modelMap == nullptr) m_modelMap = XGame::GetModel<XModelMap>();
    return m_modelMap;
}

void XGameMap::Start() {
    Corvane::XController* controller = XGame::Controller();
    controller->RegisterEvent("InitMap", Corvane::XEventHandler::Bind(this, &XGameMap::OnInitMap));
    controller->RegisterEvent("Help", Corvane::XEventHandler::Bind(this, &XGameMap::OnHelp));
    controller->RegisterEvent("RefreshMap", Corvane::XEventHandler::Bind(this, &XGameMap::OnRefreshMap));
    controller->RegisterEvent("NextGame", Corvane::XEventHandler::Bind(this, &XGameMap::OnNextGame));
    OnInitMap(nullptr);
}

void XGameMap::OnInitMap(Corvane::XEventParams* /*args*/) {
    ModelMap()->SetStepCount(0);
    Data()->InitData();
    LoadMapLevel();
    UpdateHelpNumber();
}

void XGameMap::OnHelp(Corvane::XEventParams* /*args*/) {
    if (!ModelMap()->CanHelp()) return;
    XModelData* data = Data();
    // A cleared board (its level end pending) has nothing to hint at: refuse before the
    // model would take a hint for it.
    if (data->IsGameOver()) return;
    const int hint = ModelMap()->Help(data->Col(), data->Row(), data->Maps());
    GetItemByIndex(hint)->PlayTip();
    UpdateHelpNumber();
}

void XGameMap::OnRefreshMap(Corvane::XEventParams* /*args*/) {
    // A restart drops a pending level end: the attempt it would score is gone.
    StopAllRoutines();
    ModelMap()->SetStepCount(0);
    Data()->InitData();
    for (XItem* item : m_buttons) item->Init();
    StartRoutine(CrontabOpen());
    UpdateSolidNumber();
    UpdateHelpNumber();
}

void XGameMap::OnNextGame(Corvane::XEventParams* /*args*/) {
    ModelMap()->GoNextLevel();
    Data()->InitData();
    LoadMapLevel();
    UpdateHelpNumber();
}

void XGameMap::OnButtonClick(engine::SceneObject* button) {
    StopAllRoutines();
    XModelMap* modelMap = ModelMap();
    if (modelMap->EffectStatus()) {
        XGame::Controller()->SendEvent("PlayEffect", {engine::Value(std::string("Filp"))});
    }
    static_cast<void>(modelMap->GetLevel(modelMap->LevelId()));
    XItem* item = button ? button->GetComponent<XItem>() : nullptr;
    Corvane::ObjectExtension::Assert(item != nullptr, "the clicked object is not a board cell");
    XModelData* data = Data();
    const std::vector<int> switched = data->ClickMap(item->IndexX(), item->IndexY());
    for (int index : switched) {
        XItem* cell = GetItemByIndex(index);
        cell->StartRoutine(cell->CrontabPlayTurn());
    }
    UpdateSolidNumber();
    if (data->IsGameOver()) StartRoutine(CrontabGameOver());
}

void XGameMap::LoadMapLevel() {
    // A new board makes whatever was pending for the old one meaningless.
    StopAllRoutines();
    DestoryClones();
    CloneMap();
    for (XItem* item : m_buttons) item->Init();
    StartRoutine(CrontabOpen());
    UpdateSolidNumber();
}

void XGameMap::CloneMap() {
    m_buttons.clear();
    XModelData* data = Data();
    const int col = data->Col();
    const int row = data->Row();
    const engine::Vec2 area = m_board->Size();
    const float cw = (area.x - kGaps - 2 * kMargin) / static_cast<float>(col);
    const float ch = (area.y - kGaps - 2 * kMargin) / static_cast<float>(row);
    const engine::Vec2 size{std::min(cw, kMaxCell), std::min(ch, kMaxCell)};
    const float gx = kGaps / static_cast<float>(col - 1);
    const float gy = kGaps / static_cast<float>(row - 1);
    for (int x = 0; x < row; ++x) {
        for (int y = 0; y < col; ++y) {
            const float px = PositionX(y, cw, gx);
            const float py = PositionY(x, ch, gy);
            XItem* item = XItem::Create(m_board, m_button, size, {px, py, 1});
            item->SetIndexX(x);
            item->SetIndexY(y);
            m_buttons.push_back(item);
        }
    }
}

void XGameMap::DestoryClones() {
    for (XItem* item : m_buttons) engine::SceneObject::Destroy(item->Owner());
    m_buttons.clear();
}

float XGameMap::PositionX(int col, float width, float space) const {
    float x = kMargin - m_board->Size().x / 2 + width / 2;
    for (int i = 0; i < col; ++i) x += width + space;
    return x;
}

float XGameMap::PositionY(int row, float height, float space) const {
    float y = m_board->Size().y / 2 - kMargin - height / 2;
    for (int i = 0; i < row; ++i) y -= height + space;
    return y;
}

XItem* XGameMap::GetItemByIndex(int index) const {
    Corvane::ObjectExtension::Assert(index >= 1 && index <= static_cast<int>(m_buttons.size()),
                                     "index is out of range");
    return m_buttons[static_cast<size_t>(index - 1)];
}

void XGameMap::UpdateSolidNumber() {
    if (m_number) m_number->text = std::to_string(Data()->SolidNumber());
}

void XGameMap::UpdateHelpNumber() {
    if (m_helpNumber == nullptr) return;
    const int count = ModelMap()->HelpCount();
    m_helpNumber->text = count == 0 ? std::string() : std::to_string(count);
}

engine::Routine XGameMap::CrontabOpen() {
    XGame::UIManager()->CloseRaycast();
    const std::vector<int> list = Data()->GetStartList(0, 0);
    for (int index : list) {
        GetItemByIndex(index)->PlayOpen();
        co_await engine::WaitForSeconds(0.01f);
    }
    XGame::UIManager()->OpenRaycast();
}

engine::Routine XGameMap::CrontabGameOver() {
    co_await engine::WaitForSeconds(0.8f);
    // A daily or free-play board keeps its result apart from the progress record.
    XModelPlay* play = XModelPlay::Find();
    const bool inMode = play != nullptr && play->IsActive();
    if (inMode) {
        play->OnCleared(ModelMap()->StepCount());
    } else {
        ModelMap()->OnLevelOver();
    }
    // Left for the start screen in the meantime: the level is scored, but the game-over
    // screen belongs above the game screen only.
    Corvane::XUIManager* ui = XGame::UIManager();
    // The settings opened meanwhile: the game-over screen waits until they are closed, as
    // it opens above the game screen only.
    auto covered = [ui] {
        const Corvane::XContext* top = ui->UIContext() ? ui->UIContext()->Top() : nullptr;
        return ui->IsOpen("GamePanel") && (top == nullptr || top->Name() != "GamePanel");
    };
    if (covered()) {
        engine::WaitUntil uncovered([covered] { return !covered(); });
        co_await uncovered;
    }
    if (!ui->IsOpen("GamePanel")) co_return;
    if (inMode) {
        ui->PopAndPush(play->Screen());
        co_return;
    }
    // The last level with all the others cleared ends the game: no next level to offer.
    ui->Push(ModelMap()->IsFinalClear() ? "EndingPanel" : "GameOverPanel");
}
