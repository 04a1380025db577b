#include "framework/XEventHandlerList.h"

#include <algorithm>

namespace Corvane {

void XEventHandlerList::Add(const XEventHandler& handler) {
    if (!ContainsHandler(handler)) m_handlers.push_back(handler);
}

void XEventHandlerList::Send(const engine::Values& message) const {
    XEventParams params{engine::Values(message)};
    // A snapshot: handlers added or removed during the send take effect from the next one.
    // Only locals are used from here on, so a handler may even drop this list.
    const std::vector<XEventHandler> snapshot = m_handlers;
    for (const auto& h : snapshot) h(&params);
}

void XEventHandlerList::Remove(const XEventHandler& handler) {
    auto it = std::find(m_handlers.begin(), m_handlers.end(), handler);
    if (it != m_handlers.end()) m_handlers.erase(it);
}

bool XEventHandlerList::ContainsHandler(const XEventHandler& handler) const {
    return std::find(m_handlers.begin(), m_handlers.end(), handler) != m_handlers.end();
}

}  // namespace Corvane
