// One cleared level of the saved progress: its id and the best star count reached.
#pragma once

#include "framework/XStorageData.h"

class XMapItem : public Corvane::XStorageData {
public:
    XMapItem() = default;
    XMapItem(int levelId, int star) : m_levelId(levelId), m_star(star) {}

    [[nodiscard]] int LevelId() const noexcept { return m_levelId; }
    void SetLevelId(int levelId) noexcept { m_levelId = levelId; }
    [[nodiscard]] int Star() const noexcept { return m_star; }
    void SetStar(int star) noexcept { m_star = star; }

    void Members(Corvane::XStorageMembers& members) override;

    friend bool operator==(const XMapItem& a, const XMapItem& b) {
        return a.m_levelId == b.m_levelId && a.m_star == b.m_star;
    }

private:
    int m_levelId = 0;
    int m_star = 0;
};
