// The saved progress: one entry per cleared level, in the order first cleared, and the
// daily stock of hints.
#pragma once

#include <vector>

#include "framework/XStorageData.h"
#include "game/model/XMapItem.h"

class XMapData : public Corvane::XStorageData {
public:
    // A copy of the entries; SetItems replaces them with a copy.
    [[nodiscard]] std::vector<XMapItem> Items() const { return m_items; }
    void SetItems(const std::vector<XMapItem>& items) { m_items = items; }
    [[nodiscard]] int HelpCount() const noexcept { return m_helpCount; }
    void SetHelpCount(int helpCount) noexcept { m_helpCount = helpCount; }
    [[nodiscard]] int HelpDate() const noexcept { return m_helpDate; }
    void SetHelpDate(int helpDate) noexcept { m_helpDate = helpDate; }
    // Number of entries: levels unlock in order, so this is the highest level cleared.
    [[nodiscard]] int LastLevelId() const noexcept { return static_cast<int>(m_items.size()); }

    // Daily refill: four hints whenever today's day of the month differs from HelpDate.
    void Init();
    // Records `star` (> 0) for `levelId`, keeping the best star count.
    void Add(int levelId, int star);
    [[nodiscard]] XMapItem* GetItemByLevelId(int levelId);
    [[nodiscard]] const XMapItem* GetItemByLevelId(int levelId) const;
    void SubHelpCount();

    void Members(Corvane::XStorageMembers& members) override;

    friend bool operator==(const XMapData& a, const XMapData& b) {
        return a.m_items == b.m_items && a.m_helpCount == b.m_helpCount && a.m_helpDate == b.m_helpDate;
    }

    static constexpr int kDailyHelpCount = 4;

private:
    std::vector<XMapItem> m_items;
    int m_helpCount = 0;
    int m_helpDate = 0;
};
