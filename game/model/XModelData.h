// The board being played: the lit cells, the flip rule, the reveal order and the cell
// pictures.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "framework/XModel.h"
#include "game/model/XLevelInfo.h"

class XModelData : public Corvane::XModel {
public:
    // Whether a position may be appended to the reveal order.
    using IsEffectiveHandler = std::function<bool(int, int)>;

    // The lit cells: the start pattern's order, switched-off cells removed in place,
    // newly lit ones appended. Throws engine::NullReferenceError before InitData.
    [[nodiscard]] const std::vector<int>& Maps() const;
    void SetMaps(std::vector<int> maps);
    // The level being played (the catalogue's own entry), or null before InitData.
    [[nodiscard]] const std::shared_ptr<const XLevelInfo>& Info() const noexcept { return m_info; }

    [[nodiscard]] int Col() const;
    [[nodiscard]] int Row() const;
    [[nodiscard]] int SolidNumber() const;
    [[nodiscard]] bool IsGameOver() const;

    // Loads the start pattern of the level XModelMap::LevelId.
    void InitData();
    [[nodiscard]] bool IsItemOpen(int indexX, int indexY) const;
    // Switches the clicked cell and its neighbours, counts one step and returns the
    // switched cells: the clicked one first, then above, right, below, left.
    std::vector<int> ClickMap(int clickX, int clickY);
    // The cells of a row x col board in clockwise spiral order from the top-left; 0 means
    // that dimension of the current level.
    [[nodiscard]] std::vector<int> GetStartList(int row, int col) const;
    [[nodiscard]] std::shared_ptr<engine::Sprite> LoadItemSprite(int indexX, int indexY) const;
    [[nodiscard]] std::shared_ptr<engine::Sprite> LoadItemEmptySprite() const;
    // "t<theme>": one picture set per ten levels.
    [[nodiscard]] std::string MapImageLevel() const;

private:
    const XLevelInfo& RequireInfo() const;

    std::vector<int> m_maps;
    std::shared_ptr<const XLevelInfo> m_info;
};
