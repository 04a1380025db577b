/*
 * Ties each counter to its stored name; a renamed key no longer finds saved values.
 */
#include "game/model/XPlayerStats.h"

#include "framework/XStorageMembers.h"

void XPlayerStats::Members(Corvane::XStorageMembers& members) {
    members.Int("HintsUsed", m_hintsUsed);
    members.Int("FreeBoards", m_freeBoards);
    members.Int("FreeCleared", m_freeCleared);
}
