/*
 * Lists an item's four fields to the storage layer under fixed names.
 */
#include "game/model/XDailyItem.h"

#include "framework/XStorageMembers.h"

void XDailyItem::Members(Corvane::XStorageMembers& members) {
    members.Int("Date", m_date);
    members.Int("Steps", m_steps);
    members.Int("Par", m_par);
    members.Int("Star", m_star);
}
