/*
 * Runs the daily puzzle and free play beside the catalogue levels and keeps their records.
 * PlayDaily or PlayFree makes a board with its par and sets the mode; OnCleared then grades the
 * board and files the result by that mode, and PlayLevels drops the board again. The daily results
 * and the statistics are separate records, each written as soon as it changes here. Init registers
 * the instance in the engine's context, where Find looks it up.
 */
#include "game/model/XModelPlay.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "framework/XStorageManager.h"
#include "game/model/XDailyPuzzle.h"
#include "game/model/XModelMap.h"
#include "game/model/XModelServices.h"

namespace {

constexpr const char* kDailyFile = "daily";
constexpr const char* kStatsFile = "stats";
constexpr int kMostStarsALevel = 3;

struct Registration {
    XModelPlay* play = nullptr;
};

XModelPlay*& Registered() { return engine::Engine::Current().Context().Get<Registration>().play; }

}  // namespace

void XModelPlay::Init() {
    XModel::Init();
    Corvane::XStorageManager& storage = XModelServices::StorageManager();
    Corvane::XRecordOutcome outcome;
    if (auto daily = storage.ReadWithBackup<XDailyData>(kDailyFile, true, outcome))
        m_daily = std::move(*daily);
    Corvane::XRecordOutcome statsOutcome;
    if (auto stats = storage.ReadWithBackup<XPlayerStats>(kStatsFile, true, statsOutcome)) {
        m_stats = std::move(*stats);
    }
    // Registered after both files are read, so Find does not hand out an instance still without
    // its records.
    Registered() = this;
}

XModelPlay::~XModelPlay() {
    // A newer instance may have taken the slot, and an older one going away must not clear it.
    if (Registered() == this) Registered() = nullptr;
}

XModelPlay* XModelPlay::Find() noexcept { return Registered(); }

std::string XModelPlay::Screen() const {
    switch (m_mode) {
        case EMode::Daily: return "DailyPanel";
        case EMode::Free: return "FreePlayPanel";
        case EMode::Levels: break;
    }
    return "GamePanel";
}

std::string XModelPlay::Caption() const {
    switch (m_mode) {
        case EMode::Daily: return m_date.ToString().substr(5);  // "01-02": the day fits the header
        case EMode::Free: return std::to_string(m_freeSize) + " x " + std::to_string(m_freeSize);
        case EMode::Levels: break;
    }
    return {};
}

void XModelPlay::PlayLevels() noexcept {
    m_mode = EMode::Levels;
    m_board.reset();
    m_par = 0;
    m_last.reset();
}

void XModelPlay::PlayDaily() {
    m_date = XCalendar::Today();
    XDailyPuzzle::Board board = XDailyPuzzle::BoardFor(m_date);
    m_board = std::make_shared<const XLevelInfo>(std::move(board.level));
    m_par = board.par;
    m_mode = EMode::Daily;
    m_last.reset();
}

void XModelPlay::PlayFree(int size) {
    m_freeSize = std::clamp(size, kMinFree, kMaxFree);
    // The board is made from the count before it is raised. Saving the raised count at once lets
    // the numbering go on after a restart.
    XDailyPuzzle::Board board = XDailyPuzzle::FreeBoard(m_freeSize, m_stats.FreeBoards());
    m_stats.AddFreeBoard();
    SaveStats();
    m_board = std::make_shared<const XLevelInfo>(std::move(board.level));
    m_par = board.par;
    // A result outlasts the move from one free board to the next, but not a change of mode, so
    // this test must come before m_mode is set.
    if (m_mode != EMode::Free) m_last.reset();
    m_mode = EMode::Free;
}

XModelPlay::Result XModelPlay::OnCleared(int steps) {
    const Result result{steps, m_par, XModelMap::StarsFor(steps, m_par)};
    if (m_mode == EMode::Daily) {
        // Filed under the day the puzzle was chosen, so a board finished after midnight still
        // counts for its own day.
        m_daily.Add(m_date, steps, m_par, result.stars);
        SaveDaily();
    } else if (m_mode == EMode::Free) {
        m_stats.AddFreeCleared();
        SaveStats();
    }
    m_last = result;
    return result;
}

void XModelPlay::AddHintUsed() {
    m_stats.AddHintUsed();
    SaveStats();
}

XModelPlay::Records XModelPlay::GatherRecords(const XModelMap& map) const {
    Records r;
    r.levels = std::max(map.TotalLevelCount(), 0);
    for (const XMapItem& item : map.MapData().Items()) {
        // Entries outside the catalogue would add stars that mostStars does not allow for: 20
        // levels make it 60.
        if (item.LevelId() < 1 || item.LevelId() > r.levels) continue;
        ++r.levelsCleared;
        r.stars += item.Star();
        if (item.Star() >= kMostStarsALevel) ++r.perfectClears;
    }
    r.mostStars = r.levels * kMostStarsALevel;
    r.hintsUsed = m_stats.HintsUsed();
    r.streak = Streak();
    r.bestStreak = BestStreak();
    r.dailySolved = static_cast<int>(m_daily.Items().size());
    r.freeCleared = m_stats.FreeCleared();
    return r;
}

void XModelPlay::SaveDaily() { XModelServices::StorageManager().WriteWithBackup(m_daily, kDailyFile, true); }

void XModelPlay::SaveStats() { XModelServices::StorageManager().WriteWithBackup(m_stats, kStatsFile, true); }
