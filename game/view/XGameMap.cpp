#include "game/view/XGameMap.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Value.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toast.h"
#include "engine/ui/Widgets.h"
#include "framework/ObjectExtension.h"
#include "framework/XEventHandler.h"
#include "framework/XIl8NManager.h"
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

// The ring stands a little proud of the cell, so that it shows round a lit cell's glow.
constexpr float kMarkScale = 1.22f;
// The tip button with no hint left: greyed and dimmed, as a spent bulb.
constexpr engine::Color kSpent{0.55f, 0.57f, 0.62f, 0.55f};

void SetTint(engine::SceneObject* object, engine::Color color) {
    if (object == nullptr) return;
    if (auto* image = object->GetComponent<engine::Image>()) image->color = color;
    for (size_t i = 0; i < object->ChildCount(); ++i) {
        if (auto* image = object->Child(i)->GetComponent<engine::Image>()) image->color = color;
    }
}

}  // namespace

XGameMap::XGameMap(const XGameMap& other)
    : ComponentOf(other),
      m_board(other.m_board),
      m_button(other.m_button),
      m_number(other.m_number),
      m_helpNumber(other.m_helpNumber),
      m_stepsText(other.m_stepsText),
      m_answersText(other.m_answersText),
      m_hintMark(other.m_hintMark),
      m_undo(other.m_undo),
      m_tipButton(other.m_tipButton),
      m_toast(other.m_toast),
      m_replayStep(other.m_replayStep) {}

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
    controller->RegisterEvent("Undo", Corvane::XEventHandler::Bind(this, &XGameMap::OnUndo));
    controller->RegisterEvent("ShowShortest", Corvane::XEventHandler::Bind(this, &XGameMap::OnShowShortest));
    controller->RegisterEvent("OnChangeLanguage",
                              Corvane::XEventHandler::Bind(this, &XGameMap::OnChangeLanguage));
    OnInitMap(nullptr);
}

void XGameMap::OnInitMap(Corvane::XEventParams* /*args*/) {
    ModelMap()->SetStepCount(0);
    Data()->InitData();
    LoadMapLevel();
    UpdateHelpNumber();
}

void XGameMap::OnHelp(Corvane::XEventParams* /*args*/) {
    if (!ModelMap()->CanHelp()) {
        if (m_toast != nullptr && !m_replaying)
            m_toast->Show(XGame::Il18Manager()->GetValueByKey("HintsBack"));
        return;
    }
    XModelData* data = Data();
    // A cleared board (its level end pending) has nothing to hint at: refuse before the
    // model would take a hint for it.
    if (data->IsGameOver() || m_replaying) return;
    const int hint = ModelMap()->Help(data->Col(), data->Row(), data->Maps());
    GetItemByIndex(hint)->PlayTip();
    MarkHint(hint);
    UpdateHelpNumber();
}

void XGameMap::OnRefreshMap(Corvane::XEventParams* /*args*/) {
    // A restart drops a pending level end: the attempt it would score is gone.
    StopAllRoutines();
    EndReplay();
    m_levelEndPending = false;
    ModelMap()->SetStepCount(0);
    Data()->InitData();
    // A restart is a fresh attempt: it is not taken back, and the taps before it are gone.
    m_history.Clear();
    MarkHint(0);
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
    // The shortest answer playing back is not to be played into.
    if (m_replaying) return;
    StopAllRoutines();
    m_levelEndPending = false;
    XModelMap* modelMap = ModelMap();
    if (modelMap->EffectStatus()) {
        XGame::Controller()->SendEvent("PlayEffect", {engine::Value(std::string("Filp"))});
    }
    static_cast<void>(modelMap->GetLevel(modelMap->LevelId()));
    XItem* item = button ? button->GetComponent<XItem>() : nullptr;
    Corvane::ObjectExtension::Assert(item != nullptr, "the clicked object is not a board cell");
    XModelData* data = Data();
    const std::vector<int> switched = data->ClickMap(item->IndexX(), item->IndexY());
    m_history.Push(item->IndexX(), item->IndexY());
    if (!switched.empty() && switched.front() == m_hinted) MarkHint(0);
    for (int index : switched) {
        XItem* cell = GetItemByIndex(index);
        cell->StartRoutine(cell->CrontabPlayTurn());
    }
    UpdateSolidNumber();
    if (data->IsGameOver()) {
        m_levelEndPending = true;
        StartRoutine(CrontabGameOver());
    }
}

void XGameMap::LoadMapLevel() {
    // A new board makes whatever was pending for the old one meaningless, once the old
    // one's clear is kept.
    CompleteLevelEnd();
    StopAllRoutines();
    EndReplay();
    m_history.Clear();
    MarkHint(0);
    DestoryClones();
    CloneMap();
    for (XItem* item : m_buttons) item->Init();
    WorkOutAnswers();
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
    // Taps between cells, and in the board's margin, land on the nearest cell: each cell's
    // hit area reaches half way to its neighbours and out to the board's edge (overlaps go
    // to the nearest picture).
    const engine::Vec2 gap{cw + gx - size.x, ch + gy - size.y};
    const engine::Vec2 edge{kMargin + (cw - size.x) / 2, kMargin + (ch - size.y) / 2};
    const engine::Vec2 padding{std::max(gap.x / 2, edge.x), std::max(gap.y / 2, edge.y)};
    for (int x = 0; x < row; ++x) {
        for (int y = 0; y < col; ++y) {
            const float px = PositionX(y, cw, gx);
            const float py = PositionY(x, ch, gy);
            XItem* item = XItem::Create(m_board, m_button, size, {px, py, 1});
            if (auto* image = item->Owner()->GetComponent<engine::Image>()) image->hitPadding = padding;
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
    // Every change of the board passes here: the steps beside it follow.
    UpdateInfo();
}

void XGameMap::UpdateHelpNumber() {
    UpdateTipLook();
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
    XModelPlay* play = XModelPlay::Find();
    const bool inMode = play != nullptr && play->IsActive();
    CompleteLevelEnd();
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

// ---- beside the board's own flow ----

void XGameMap::WorkOutAnswers() {
    // Kept per board: a daily or free-play board shares the level id of the level beneath.
    const auto& info = Data()->Info();
    // Held, so that a later board cannot take its address.
    if (info == nullptr || info == m_answersBoard) return;
    m_answers = XBoardAnswers::Of(info->Col(), info->Row(), info->MapStatus());
    m_answersBoard = info;
}

std::string XGameMap::StepsText() {
    XModelMap* map = ModelMap();
    // The par shown is the one the stars are scored against.
    const XModelPlay* play = XModelPlay::Find();
    const int best =
        play != nullptr && play->IsActive() ? play->Par() : map->GetBestStepCount(map->LevelId());
    return XGame::Il18Manager()->GetValueByKey(
        "StepsPar",
        {engine::Value(map->StepCount()), engine::Value(best), engine::Value(XModelMap::TwoStarLimit(best))});
}

std::string XGameMap::AnswersText() {
    WorkOutAnswers();
    if (m_answers.AnswerCount() < 2 || !m_answers.ShortestKnown()) return {};
    return XGame::Il18Manager()->GetValueByKey(
        "Answers",
        {engine::Value(std::to_string(m_answers.AnswerCount())), engine::Value(m_answers.ShortestSteps())});
}

void XGameMap::OnChangeLanguage(Corvane::XEventParams* /*args*/) { UpdateInfo(); }

void XGameMap::UpdateInfo() {
    if (XGame::Il18Manager() == nullptr || Data()->Info() == nullptr) return;
    if (m_stepsText != nullptr) m_stepsText->text = StepsText();
    if (m_answersText != nullptr) m_answersText->text = AnswersText();
}

void XGameMap::UpdateTipLook() {
    SetTint(m_tipButton, ModelMap()->CanHelp() ? engine::Color::White() : kSpent);
}

void XGameMap::MarkHint(int index) {
    m_hinted = index;
    if (m_hintMark == nullptr) return;
    if (index == 0) {
        m_hintMark->SetActive(false);
        return;
    }
    const engine::SceneObject* cell = GetItemByIndex(index)->Owner();
    m_hintMark->SetLocalPosition(cell->LocalPosition());
    m_hintMark->SetSize(cell->Size() * kMarkScale);
    // Drawn over every cell, its own included, whatever turns beneath it.
    m_hintMark->SetAsLastSibling();
    m_hintMark->SetActive(true);
}

void XGameMap::Refuse(engine::SceneObject* button) {
    if (button == nullptr) return;
    if (auto* animation = button->GetComponent<engine::Animation>()) animation->Play("Refuse");
}

void XGameMap::OnUndo(Corvane::XEventParams* /*args*/) {
    XModelData* data = Data();
    // Once cleared, the level end is under way (or done): the clear stands.
    if (m_replaying || !m_history.CanUndo() || data->IsGameOver()) {
        Refuse(m_undo);
        return;
    }
    XModelMap* modelMap = ModelMap();
    if (modelMap->EffectStatus()) {
        XGame::Controller()->SendEvent("PlayEffect", {engine::Value(std::string("Filp"))});
    }
    const XTapHistory::Tap tap = m_history.Pop();
    // The flip rule undoes itself: the same tap again, which counts a step; two come off.
    const std::vector<int> switched = data->ClickMap(tap.x, tap.y);
    modelMap->SetStepCount(std::max(0, modelMap->StepCount() - 2));
    // The hint was for the board as it was.
    MarkHint(0);
    for (int index : switched) {
        XItem* cell = GetItemByIndex(index);
        cell->StartRoutine(cell->CrontabPlayTurn());
    }
    UpdateSolidNumber();
}

void XGameMap::OnShowShortest(Corvane::XEventParams* /*args*/) {
    if (m_replaying || !Data()->IsGameOver() || !m_answers.ShortestKnown()) return;
    StopAllRoutines();
    StartRoutine(CrontabReplay());
}

void XGameMap::EndReplay() {
    if (!m_replaying) return;
    m_replaying = false;
    XGame::UIManager()->OpenRaycast();
}

engine::Routine XGameMap::CrontabReplay() {
    m_replaying = true;
    XGame::UIManager()->CloseRaycast();
    XModelMap* modelMap = ModelMap();
    const int steps = modelMap->StepCount();
    XModelData* data = Data();
    data->InitData();
    modelMap->SetStepCount(0);
    MarkHint(0);
    for (XItem* item : m_buttons) {
        item->Init();
        item->PlayOpen();
    }
    UpdateSolidNumber();
    const std::vector<int> answer = m_answers.Shortest();
    for (int index : answer) {
        co_await engine::WaitForSeconds(m_replayStep);
        // The ring shows the cell about to be tapped.
        MarkHint(index);
        co_await engine::WaitForSeconds(m_replayStep * 0.5f);
        const XItem* tapped = GetItemByIndex(index);
        for (int switched : data->ClickMap(tapped->IndexX(), tapped->IndexY())) {
            XItem* cell = GetItemByIndex(switched);
            cell->StartRoutine(cell->CrontabPlayTurn());
        }
        UpdateSolidNumber();
    }
    co_await engine::WaitForSeconds(m_replayStep);
    MarkHint(0);
    co_await engine::WaitForSeconds(0.5f);
    // The attempt that was scored is the one the game-over screen speaks of.
    modelMap->SetStepCount(steps);
    UpdateSolidNumber();
    EndReplay();
    Corvane::XUIManager* ui = XGame::UIManager();
    const Corvane::XContext* top = ui->UIContext() ? ui->UIContext()->Top() : nullptr;
    if (ui->IsOpen("GamePanel") && top != nullptr && top->Name() == "GamePanel") ui->Push("GameOverPanel");
}

void XGameMap::CompleteLevelEnd() {
    if (!m_levelEndPending) return;
    m_levelEndPending = false;
    // A daily or free-play board keeps its result apart from the progress record.
    XModelPlay* play = XModelPlay::Find();
    if (play != nullptr && play->IsActive()) {
        play->OnCleared(ModelMap()->StepCount());
    } else {
        ModelMap()->OnLevelOver();
    }
}

void XGameMap::OnApplicationPause(bool paused) {
    // A paused game may be ended without another word.
    if (paused) CompleteLevelEnd();
}

void XGameMap::OnApplicationQuit() { CompleteLevelEnd(); }
