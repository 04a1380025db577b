/*
 * Keeps the lit cells of the board in play and changes them click by click. InitData has to run
 * first: it copies the start pattern out of the level entry, so clicks alter m_maps and leave the
 * shared entry alone. A cell's number is x * Col + y + 1, where x counts rows and y columns. The
 * level number and the step count are kept in XModelMap, not here.
 */
#include "game/model/XModelData.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Errors.h"
#include "engine/runtime/Resources.h"
#include "framework/XController.h"
#include "game/model/XGameClick.h"
#include "game/model/XModelMap.h"
#include "game/model/XModelPlay.h"
#include "game/model/XModelServices.h"

namespace {
// Right, down, left, up.
constexpr int kDirections[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

XModelMap& Map() { return *XModelServices::Controller().GetModel<XModelMap>(); }
}  // namespace

const XLevelInfo& XModelData::RequireInfo() const {
    if (!m_info) throw engine::NullReferenceError("XModelData has no board: InitData was not called");
    return *m_info;
}

// RequireInfo is called for its throw alone, so that an unloaded board is not taken for a cleared
// one by IsGameOver.
const std::vector<int>& XModelData::Maps() const {
    RequireInfo();
    return m_maps;
}

void XModelData::SetMaps(std::vector<int> maps) { m_maps = std::move(maps); }

int XModelData::Col() const { return RequireInfo().Col(); }
int XModelData::Row() const { return RequireInfo().Row(); }
int XModelData::SolidNumber() const { return static_cast<int>(Maps().size()); }
bool XModelData::IsGameOver() const { return Maps().empty(); }

void XModelData::InitData() {
    // A daily or free-play board stands in for the catalogue's while its mode is on.
    const XModelPlay* play = XModelPlay::Find();
    auto info = play != nullptr && play->IsActive() ? play->Board() : Map().GetLevel(Map().LevelId());
    // Copied before the move below, which leaves `info` null.
    m_maps = info->MapStatus();
    m_info = std::move(info);
}

bool XModelData::IsItemOpen(int indexX, int indexY) const {
    // With 5 columns, (1, 2) gives 1 * 5 + 2 + 1 = 8. The position must be on the board: (0, 5)
    // would give 6, the number of (1, 0).
    const int index = indexX * Col() + indexY + 1;
    return std::find(Maps().begin(), Maps().end(), index) != Maps().end();
}

std::vector<int> XModelData::ClickMap(int clickX, int clickY) {
    const std::vector<int> result = XGameClick::SwitchedCells(Row(), Col(), clickX, clickY);
    XGameClick::Toggle(m_maps, result);
    XModelMap& map = Map();
    map.SetStepCount(map.StepCount() + 1);
    return result;
}

// Walks straight until the next cell is off the board or taken, then turns clockwise; the walk
// ends when the cell after a turn is not usable either. A 3 x 3 board gives 1, 2, 3, 6, 9, 8, 7,
// 4, 5.
std::vector<int> XModelData::GetStartList(int row, int col) const {
    if (row == 0) row = Row();
    if (col == 0) col = Col();
    std::vector<int> result;
    std::unordered_set<long long> taken;
    const IsEffectiveHandler usable = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < row && y < col &&
               !taken.contains(static_cast<long long>(x) * col + y + 1);
    };
    int x = 0;
    int y = 0;
    int direction = 0;
    while (usable(x, y)) {
        result.push_back(x * col + y + 1);
        taken.insert(static_cast<long long>(x) * col + y + 1);
        const int nx = x + kDirections[direction][0];
        const int ny = y + kDirections[direction][1];
        if (usable(nx, ny)) {
            x = nx;
            y = ny;
            continue;
        }
        // Turn, and step whether or not the new position is usable: the loop test decides.
        direction = (direction + 1) % 4;
        x += kDirections[direction][0];
        y += kDirections[direction][1];
    }
    return result;
}

std::shared_ptr<engine::Sprite> XModelData::LoadItemSprite(int indexX, int indexY) const {
    // Picture 2 shows a lit cell, 3 a dark one.
    return engine::Resources::LoadSprite(MapImageLevel() + "/" + (IsItemOpen(indexX, indexY) ? "2" : "3"));
}

std::shared_ptr<engine::Sprite> XModelData::LoadItemEmptySprite() const {
    return engine::Resources::LoadSprite(MapImageLevel() + "/3");
}

// Levels 1 to 10 give "t1" and level 11 gives (11 - 1) / 10 + 1, "t2". The number is XModelMap's
// even while a daily or free-play board is shown.
std::string XModelData::MapImageLevel() const {
    // C-style division truncates toward zero: level 0 gives (-1) / 10 = 0, set 1.
    return "t" + std::to_string((Map().LevelId() - 1) / 10 + 1);
}
