// The ordered handlers of one event name, never two equal ones.
#pragma once

#include <vector>

#include "engine/core/Value.h"
#include "framework/XEventHandler.h"

namespace Corvane {

class XEventHandlerList {
public:
    [[nodiscard]] static XEventHandlerList Create() {
        XEventHandlerList l;
        l.Init();
        return l;
    }
    void Init() { m_handlers.clear(); }
    // Appends `handler` unless an equal one is already in the list.
    void Add(const XEventHandler& handler);
    // Calls every handler registered when the send began, in order, with one params object
    // built from a copy of `message`. Nothing is caught.
    void Send(const engine::Values& message) const;
    // Removes the first handler equal to `handler`, if any.
    void Remove(const XEventHandler& handler);
    [[nodiscard]] bool ContainsHandler(const XEventHandler& handler) const;
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(m_handlers.size()); }

private:
    std::vector<XEventHandler> m_handlers;
};

}  // namespace Corvane
