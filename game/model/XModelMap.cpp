/*
 * Drives progress through the puzzle levels: it loads the catalogue, restores the saved record,
 * picks the level to play, grades a finished board and stores the result. Init has to run first,
 * since it fills the catalogue that the level selection is measured against. From then on
 * OnLevelOver adds the graded result to the record and saves it, while GoNextLevel steps forward
 * from the current level id. XModelGuass supplies the answers behind the star grading, the hints
 * and the check that a catalogue board can be cleared.
 */
#include "game/model/XModelMap.h"

#include <algorithm>
#include <string>

#include "engine/core/Errors.h"
#include "engine/runtime/Preferences.h"
#include "engine/runtime/Resources.h"
#include "framework/ObjectExtension.h"
#include "framework/StringExtension.h"
#include "framework/XController.h"
#include "framework/XEventHandler.h"
#include "framework/XPluginSDK.h"
#include "framework/XStorageManager.h"
#include "game/model/XModelData.h"
#include "game/model/XModelGuass.h"
#include "game/model/XModelPlay.h"
#include "game/model/XModelServices.h"

using Corvane::ObjectExtension;

namespace {
constexpr const char* kProgressFile = "map";

// A switch reads true only when its stored value is exactly 1.
bool ReadSwitch(const char* key, int absent) { return engine::Preferences::GetInt(key, absent) == 1; }
}  // namespace

void XModelMap::Init() {
    XModel::Init();
    LoadMap();
    Corvane::XRecordOutcome outcome;
    SetMapData(XModelServices::StorageManager().ReadWithBackup<XMapData>(kProgressFile, true, outcome));
    // Kept for TellSaveFailed, which stays silent while this is set: the second-instance notice
    // already covers it.
    m_savesRefused = outcome.folderInUse;
    if (outcome.folderInUse) Notify("NoticeSecondInstance");
    if (outcome.source == Corvane::XRecordOutcome::ESource::Backup) {
        Notify("NoticeProgressRestored");
    } else if (outcome.source == Corvane::XRecordOutcome::ESource::Fresh && !outcome.problem.empty()) {
        // A fresh record without a problem text raises no notice.
        Notify("NoticeProgressReset");
    }
    // A record longer than the catalogue counts as all clear: stay on the last level.
    m_levelId = std::min(m_mapData.LastLevelId(), std::max(TotalLevelCount(), 0));
    // m_levelId holds the last cleared level here, so this moves on to the one after it: 4 becomes
    // 5, and an empty record goes from 0 to 1.
    GoNextLevel();
    XModelServices::Controller().RegisterEvent("AppFocus",
                                               Corvane::XEventHandler::Bind(this, &XModelMap::OnAppFocus));
}

void XModelMap::LoadMap() {
    const auto text = engine::Resources::LoadText("map");
    if (!text) throw engine::NullReferenceError("the level resource \"map\" is missing");
    LoadMapText(*text);
}

namespace {

// The 1-based number of the line of `text` that starts at `at` (CR, LF and CR LF end lines).
int LineNumberAt(std::string_view text, size_t at) {
    int line = 1;
    for (size_t i = 0; i < at && i < text.size(); ++i) {
        // A CR directly before an LF is passed over, so the pair counts once, at the LF. In
        // "a\r\nb" the second line starts at 3 and gets number 2.
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
    }
    return line;
}

}  // namespace

void XModelMap::LoadMapText(std::string_view text) {
    m_levels = {};
    // A solver of its own keeps the parsing independent of the controller, from which
    // GetBestStepCount and Help take theirs.
    XModelGuass solver;
    size_t cursor = 0;
    for (const std::string& line : Corvane::StringExtension::SplitLines(text)) {
        // The split lines carry no offsets, so each is searched for from the end of the one
        // before. Without the moving cursor a repeated line would be found at its earlier copy,
        // and the error below would name the wrong line.
        const size_t at = text.find(line, cursor);
        cursor = at == std::string_view::npos ? cursor : at + line.size();
        auto level = std::make_shared<const XLevelInfo>(line);
        // A board no clicks clear would be a dead end that also takes a hint.
        const std::vector<int> answer = solver.Work(level->Col(), level->Row(), level->MapStatus());
        if (!XModelGuass::Clears(level->Col(), level->Row(), level->MapStatus(), answer)) {
            throw engine::ParseError("Line " + std::to_string(LineNumberAt(text, at)) +
                                     " of the level catalogue (\"" + line +
                                     "\"): no clicks clear this board");
        }
        m_levels.push_back(std::move(level));
    }
}

std::shared_ptr<const XLevelInfo> XModelMap::GetLevel(int levelId) const {
    // Both ends are inclusive because entry 0, the one OpenIntro selects, comes before the regular
    // levels. An empty catalogue has a count of -1, so no id passes.
    ObjectExtension::Assert(levelId >= 0 && levelId <= TotalLevelCount(), "levelId ({0}) is out of range",
                            {engine::Value(levelId)});
    return m_levels[static_cast<size_t>(levelId)];
}

void XModelMap::SetMapData(std::optional<XMapData> mapData) {
    m_mapData = mapData ? std::move(*mapData) : XMapData();
    m_mapData.Init();
}

// With no stored value, music and effects count as on, while the intro counts as not done.
bool XModelMap::MusicStatus() const { return ReadSwitch("MusicStatus", 1); }
void XModelMap::SetMusicStatus(bool on) { engine::Preferences::SetInt("MusicStatus", on ? 1 : 0); }
bool XModelMap::EffectStatus() const { return ReadSwitch("EffectStatus", 1); }
void XModelMap::SetEffectStatus(bool on) { engine::Preferences::SetInt("EffectStatus", on ? 1 : 0); }
bool XModelMap::IsIntro() const { return ReadSwitch("IsIntro", 0); }
void XModelMap::SetIsIntro(bool done) {
    engine::Preferences::SetInt("IsIntro", done ? 1 : 0);
    // Finishing the tutorial must survive a crash right after it.
    engine::Preferences::Save();
}

// GoNextLevel called from level 0 reports no score and leads to level 1, unless everything is
// cleared already.
void XModelMap::OpenIntro() {
    m_levelId = 0;
    XModelServices::Controller().GetModel<XModelData>()->InitData();
}

// Starts again from the saved record, so replaying an old level does not decide where play
// resumes: after a replay of level 2 with 7 as the last cleared of 10, the next is 8.
void XModelMap::OpenNormal() {
    m_levelId = std::min(m_mapData.LastLevelId(), std::max(TotalLevelCount(), 0));
    GoNextLevel();
}

void XModelMap::GoNextLevel() {
    m_stepCount = 0;
    if (m_levelId > 0) {
        Corvane::XPluginSDK& plugins = XModelServices::PluginsSDK();
        // Reports the level being left, so this has to come before m_levelId changes.
        plugins.AddGameCenterScore("Level", m_levelId);
        plugins.LogEvent("Level", {{"Level", engine::Value(m_levelId)}});
    }
    if (IsAllClear()) {
        // Pins the id to the last level, also after a replay of an earlier one. Counting on from
        // the last level would give an id that GetLevel rejects.
        m_levelId = TotalLevelCount();
    } else {
        m_levelId = m_levelId + 1;
    }
}

// With 4 as the last cleared of 10 levels, 1 to 5 are open. The catalogue bound matters once all
// are cleared, when the level after the last does not exist. Id 0 is not open, so OpenLevel
// refuses it.
bool XModelMap::IsLevelOpen(int levelId) const noexcept {
    return levelId >= 1 && levelId <= TotalLevelCount() && levelId <= m_mapData.LastLevelId() + 1;
}

int XModelMap::StarOf(int levelId) const noexcept {
    const XMapItem* item = m_mapData.GetItemByLevelId(levelId);
    return item != nullptr ? item->Star() : 0;
}

// Sums every entry of the record, even one past the end of a shortened catalogue;
// XModelPlay::GatherRecords leaves those out.
int XModelMap::TotalStars() const {
    int total = 0;
    for (const XMapItem& item : m_mapData.Items()) total += item.Star();
    return total;
}

void XModelMap::OpenLevel(int levelId) {
    ObjectExtension::Assert(IsLevelOpen(levelId), "levelId {0} is locked", {engine::Value(levelId)});
    m_levelId = levelId;
    m_stepCount = 0;
}

// Allows half as many clicks again as the best, but at least 3 and at most 6 extra. A best of 4
// gives 7 (6 is raised), 9 gives 13 (13.5 is cut), and 20 gives 26 (30 is capped).
int XModelMap::TwoStarLimit(int best) noexcept {
    const int scaled = static_cast<int>(static_cast<double>(best) * 1.5);
    return std::min(best + 6, std::max(best + 3, scaled));
}

// For a best of 9, up to 9 clicks earn three stars, 10 to 13 two, and 14 or more one. XModelPlay
// grades its boards by the same rule.
int XModelMap::StarsFor(int steps, int best) noexcept {
    if (steps <= best) return 3;
    return steps > TwoStarLimit(best) ? 1 : 2;
}

// Reads m_stepCount and m_levelId as the attempt left them, so it must run before GoNextLevel,
// OpenLevel or ResetLevel changes them.
void XModelMap::OnLevelOver() {
    const int best = GetBestStepCount(m_levelId);
    m_star = StarsFor(m_stepCount, best);
    m_mapData.Add(m_levelId, m_star);
    SaveLevel();
}

void XModelMap::SaveLevel() {
    // A write that fails once the frame has gone on is told the same way, a frame later.
    if (XModelServices::StorageManager().WriteWithBackup(m_mapData, kProgressFile, true,
                                                         [this] { TellSaveFailed(); })) {
        return;
    }
    TellSaveFailed();
}

void XModelMap::TellSaveFailed() {
    if (m_savesRefused || m_saveFailureTold) return;
    // Set before the notice goes out, so a save started by a listener cannot announce a second
    // failure.
    m_saveFailureTold = true;
    Notify("NoticeSaveFailed");
}

void XModelMap::Notify(std::string key) {
    // Queued before the event is sent, so a listener that answers with TakeNotices finds the key;
    // the event itself carries none.
    m_notices.push_back(std::move(key));
    XModelServices::Controller().SendEvent("ShowNotice", {});
}

// The best is the number of cells in the solver's answer for the catalogue's starting board, not
// for the board as played.
int XModelMap::GetBestStepCount(int levelId) {
    const auto level = GetLevel(levelId);
    ObjectExtension::Assert(level != nullptr, "levelId {0} is null", {engine::Value(levelId)});
    auto* solver = XModelServices::Controller().GetModel<XModelGuass>();
    return static_cast<int>(solver->Work(level->Col(), level->Row(), level->MapStatus()).size());
}

// Solves the board passed in, so a hint can follow the position in play. CanHelp is for the caller
// to check, as it is not consulted here. An empty answer trips the assertion before front() is
// reached.
int XModelMap::Help(int col, int row, const std::vector<int>& mapStatus) {
    m_mapData.SubHelpCount();
    if (XModelPlay* play = XModelPlay::Find()) play->AddHintUsed();
    auto* solver = XModelServices::Controller().GetModel<XModelGuass>();
    const std::vector<int> answer = solver->Work(col, row, mapStatus);
    ObjectExtension::Assert(!answer.empty(), "Help results == 0");
    return answer.front();
}

// Repeats the daily refill check, since the day can change while the game is out of focus.
void XModelMap::OnAppFocus(Corvane::XEventParams* /*params*/) { m_mapData.Init(); }

void XModelMap::OnPlaySoundEffect() {
    if (EffectStatus()) XModelServices::Controller().SendEvent("PlayEffect", {engine::Value("Click")});
}

void XModelMap::AddRefresh() {
    ++m_refreshCount;
    // The count is raised first, so ads come at 5, 10, 15 and not at 0.
    if (m_refreshCount % 5 == 0) {
        XModelServices::PluginsSDK().ShowAds(Corvane::EAdsType::FullScreen, Corvane::EAdsPos::Center);
    }
}
