/*
 * Keeps a list of distinct objects and calls OnUpdate on each of them in every Update.
 */
#include "framework/XUpdateManager.h"

#include <algorithm>

#include "framework/XLog.h"

namespace Corvane {

void XUpdateManager::AddUpdate(IUpdate* update) {
    if (update == nullptr) {  // would fail every frame from then on
        XLog::Warn("AddUpdate refused: no update given.");
        return;
    }
    if (std::find(m_updates.begin(), m_updates.end(), update) == m_updates.end()) {
        m_updates.push_back(update);
    }
}

void XUpdateManager::RemoveUpdate(IUpdate* update) {
    auto it = std::find(m_updates.begin(), m_updates.end(), update);
    if (it != m_updates.end()) m_updates.erase(it);
}

void XUpdateManager::Update() {
    // Looping over a copy keeps the iteration valid when an OnUpdate adds or removes entries;
    // assign reuses the buffer from earlier frames.
    m_snapshot.assign(m_updates.begin(), m_updates.end());
    for (IUpdate* u : m_snapshot) u->OnUpdate();
}

}  // namespace Corvane
