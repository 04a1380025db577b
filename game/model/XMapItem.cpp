/*
 * Names the two values saved for each level's progress entry.
 */
#include "game/model/XMapItem.h"

void XMapItem::Members(Corvane::XStorageMembers& members) {
    members.Int("LevelId", m_levelId);
    members.Int("Star", m_star);
}
