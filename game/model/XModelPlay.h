// The ways to play beside the levels: the daily puzzle and free play. Holds the board being
// played in such a mode (the board screen reads it through XModelData), records what was
// cleared in the daily file and the statistics file, and answers the statistics screen.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/XModel.h"
#include "game/model/XCalendar.h"
#include "game/model/XDailyData.h"
#include "game/model/XLevelInfo.h"
#include "game/model/XPlayerStats.h"

class XModelMap;

class XModelPlay : public Corvane::XModel {
public:
    enum class EMode { Levels, Daily, Free };
    struct Result {
        int steps = 0;
        int par = 0;
        int stars = 0;
    };

    // Reads the daily file and the statistics file.
    void Init() override;
    ~XModelPlay() override;
    // The registered instance, or null where none is (screens and tests without it).
    [[nodiscard]] static XModelPlay* Find() noexcept;

    [[nodiscard]] EMode Mode() const noexcept { return m_mode; }
    [[nodiscard]] bool IsActive() const noexcept { return m_mode != EMode::Levels; }
    // The board of the mode, or null while the levels are played.
    [[nodiscard]] const std::shared_ptr<const XLevelInfo>& Board() const noexcept { return m_board; }
    // The fewest taps that clear Board(), proved over every answer.
    [[nodiscard]] int Par() const noexcept { return m_par; }
    [[nodiscard]] const XDate& Date() const noexcept { return m_date; }
    [[nodiscard]] int FreeSize() const noexcept { return m_freeSize; }
    // The screen a cleared board of the mode goes back to.
    [[nodiscard]] std::string Screen() const;
    // What the board screen shows in place of the level number: the date, or the size.
    [[nodiscard]] std::string Caption() const;

    // Back to the levels: the board screen plays the catalogue again.
    void PlayLevels() noexcept;
    // Today's puzzle.
    void PlayDaily();
    // The next board of free play, `size` x `size` (kMinFree to kMaxFree).
    void PlayFree(int size);
    // A board of the mode cleared in `steps`: its result is kept, and returned.
    Result OnCleared(int steps);
    // The result of the board last cleared in this mode since it was chosen.
    [[nodiscard]] const std::optional<Result>& LastResult() const noexcept { return m_last; }

    void AddHintUsed();
    [[nodiscard]] const XDailyData& Daily() const noexcept { return m_daily; }
    [[nodiscard]] const XPlayerStats& Stats() const noexcept { return m_stats; }
    [[nodiscard]] int Streak() const { return m_daily.Streak(XCalendar::Today()); }
    [[nodiscard]] int BestStreak() const { return m_daily.BestStreak(); }

    // The statistics drawn from the progress record.
    struct Records {
        int levelsCleared = 0;
        int levels = 0;
        int stars = 0;
        int mostStars = 0;
        int perfectClears = 0;  // levels with three stars
        int hintsUsed = 0;
        int streak = 0;
        int bestStreak = 0;
        int dailySolved = 0;
        int freeCleared = 0;
    };
    [[nodiscard]] Records GatherRecords(const XModelMap& map) const;

    static constexpr int kMinFree = 3;
    static constexpr int kMaxFree = 10;

private:
    void SaveDaily();
    void SaveStats();

    EMode m_mode = EMode::Levels;
    std::shared_ptr<const XLevelInfo> m_board;
    int m_par = 0;
    XDate m_date;
    int m_freeSize = 5;
    std::optional<Result> m_last;
    XDailyData m_daily;
    XPlayerStats m_stats;
};
