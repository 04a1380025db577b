/*
 * Keeps the best stars per level and the daily hint stock, and names the members for storage.
 */
#include "game/model/XMapData.h"

#include <utility>

#include "framework/ObjectExtension.h"
#include "game/model/XModelServices.h"

void XMapData::Init() {
    const int today = XModelServices::DayOfMonth();
    // A new record's date is 0, which is no day of the month, so its first Init fills the stock.
    if (today != m_helpDate) {
        m_helpCount = kDailyHelpCount;
        m_helpDate = today;
    }
}

void XMapData::Add(int levelId, int star) {
    Corvane::ObjectExtension::Assert(star > 0, "star must larger 0");
    XMapItem* item = GetItemByLevelId(levelId);
    if (item == nullptr) item = &m_items.emplace_back(levelId, 0);
    item->SetLevelId(levelId);
    // Results of 2, 3, then 1 leave 3; a new entry starts at 0, so its first result is stored.
    if (star > item->Star()) item->SetStar(star);
}

XMapItem* XMapData::GetItemByLevelId(int levelId) {
    // The pointer is invalidated when Add appends and the list reallocates.
    return const_cast<XMapItem*>(std::as_const(*this).GetItemByLevelId(levelId));
}

const XMapItem* XMapData::GetItemByLevelId(int levelId) const {
    for (const auto& item : m_items) {
        if (item.LevelId() == levelId) return &item;
    }
    return nullptr;
}

void XMapData::SubHelpCount() {
    --m_helpCount;
    Corvane::ObjectExtension::Assert(m_helpCount >= 0, "HelpCount < 0");
}

void XMapData::Members(Corvane::XStorageMembers& members) {
    members.List("Items", m_items);
    members.Int("HelpCount", m_helpCount);
    members.Int("HelpDate", m_helpDate);
}
