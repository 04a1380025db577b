// The level flow: the catalogue, the level being played and its steps, stars, the saved
// progress with its daily hints, the restart counter and the three preference switches.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/XModel.h"
#include "game/model/XLevelInfo.h"
#include "game/model/XMapData.h"

namespace Corvane {
class XEventParams;
}

class XModelMap : public Corvane::XModel {
public:
    // Loads the catalogue and the saved progress, selects the next level to play and
    // listens for "AppFocus".
    void Init() override;

    // ---- catalogue ----
    // Reads the text resource "map", one level per non-empty line. The first malformed
    // line stops the loading with its error; the levels before it stay.
    void LoadMap();
    // Parses a catalogue text the way LoadMap does (tools, tests).
    void LoadMapText(std::string_view text);
    // The highest level id, which is also the number of regular levels.
    [[nodiscard]] int TotalLevelCount() const noexcept { return static_cast<int>(m_levels.size()) - 1; }
    // The catalogue's own entry; throws "levelId ({0}) is out of range".
    [[nodiscard]] std::shared_ptr<const XLevelInfo> GetLevel(int levelId) const;

    // ---- the attempt ----
    [[nodiscard]] int LevelId() const noexcept { return m_levelId; }
    void SetLevelId(int levelId) noexcept { m_levelId = levelId; }
    [[nodiscard]] int StepCount() const noexcept { return m_stepCount; }
    void SetStepCount(int stepCount) noexcept { m_stepCount = stepCount; }
    [[nodiscard]] int Star() const noexcept { return m_star; }
    void SetStar(int star) noexcept { m_star = star; }
    [[nodiscard]] int RefreshCount() const noexcept { return m_refreshCount; }
    void SetRefreshCount(int refreshCount) noexcept { m_refreshCount = refreshCount; }

    // ---- progress ----
    [[nodiscard]] XMapData& MapData() noexcept { return m_mapData; }
    [[nodiscard]] const XMapData& MapData() const noexcept { return m_mapData; }
    // Nothing stores a fresh record; either way the daily refill check runs.
    void SetMapData(std::optional<XMapData> mapData);
    [[nodiscard]] int HelpCount() const noexcept { return m_mapData.HelpCount(); }
    [[nodiscard]] bool CanHelp() const noexcept { return m_mapData.HelpCount() > 0; }
    // True once every regular level has an entry, and also for a record with more entries
    // than the catalogue has levels (made before an update shortened it).
    [[nodiscard]] bool IsAllClear() const noexcept { return m_mapData.LastLevelId() >= TotalLevelCount(); }

    // Levels open to play: every cleared one and the one after the last cleared.
    [[nodiscard]] bool IsLevelOpen(int levelId) const noexcept;
    // The best star count of a level, 0 while it has not been cleared.
    [[nodiscard]] int StarOf(int levelId) const noexcept;
    [[nodiscard]] int TotalStars() const;
    // The last level just cleared with every level cleared: the end of the game.
    [[nodiscard]] bool IsFinalClear() const noexcept {
        return m_levelId == TotalLevelCount() && IsAllClear();
    }

    // ---- preference switches ----
    [[nodiscard]] bool MusicStatus() const;
    void SetMusicStatus(bool on);
    [[nodiscard]] bool EffectStatus() const;
    void SetEffectStatus(bool on);
    [[nodiscard]] bool IsIntro() const;
    void SetIsIntro(bool done);

    // ---- flow ----
    void OpenIntro();
    void OpenNormal();
    void GoNextLevel();
    // Makes an open level the one to play, from its start; throws "levelId {0} is locked"
    // for any other.
    void OpenLevel(int levelId);
    void OnLevelOver();
    // Saves with a backup of the record it replaces. A save that fails (or is refused, the
    // data folder being another game's) leaves the file as it was; the player is told of
    // the first failure of a run.
    void SaveLevel();
    [[nodiscard]] int GetBestStepCount(int levelId);
    // Consumes one hint and returns the lowest-numbered cell of the solver's answer.
    int Help(int col, int row, const std::vector<int>& mapStatus);
    void OnAppFocus(Corvane::XEventParams* params);
    void OnPlaySoundEffect();
    void AddRefresh();
    void Click() noexcept { ++m_stepCount; }
    void ResetLevel() noexcept { m_stepCount = 0; }
    void LoadLevel() noexcept { m_stepCount = 0; }

    // ---- notices ----
    // The localisation keys of what the player is to be told and has not been yet: the
    // progress restored from its backup or reset, a save that failed, another game on the
    // same data folder. Each is also announced by the event "ShowNotice".
    [[nodiscard]] std::vector<std::string> TakeNotices() { return std::exchange(m_notices, {}); }

    // The stars for `steps` clicks when the solver needs `best`.
    [[nodiscard]] static int StarsFor(int steps, int best) noexcept;
    // The most steps that still give two stars.
    [[nodiscard]] static int TwoStarLimit(int best) noexcept;

private:
    std::vector<std::shared_ptr<const XLevelInfo>> m_levels;
    XMapData m_mapData;
    int m_levelId = 0;
    int m_stepCount = 0;
    int m_star = 0;
    int m_refreshCount = 0;
    std::vector<std::string> m_notices;
    bool m_savesRefused = false;  // another game holds the data folder; the player knows
    bool m_saveFailureTold = false;

    void Notify(std::string key);
    // The notice that progress could not be saved, once a run.
    void TellSaveFailed();
};
