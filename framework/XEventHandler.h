// A handler: one member operation of one target object, taking the send's XEventParams
// (null when the class calls it directly). Two handlers built for the same target and the
// same operation are equal, so a handler can be removed by building it again.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <typeinfo>

#include "framework/XEventParams.h"

namespace Corvane {

class XEventHandler {
public:
    template <class T>
    [[nodiscard]] static XEventHandler Bind(T* target, void (T::*method)(XEventParams*)) {
        static_assert(sizeof(method) <= sizeof(Key), "member pointer larger than expected");
        XEventHandler h;
        h.m_target = target;
        h.m_type = &typeid(T);
        std::memcpy(h.m_method.data(), &method, sizeof(method));
        h.m_call = [target, method](XEventParams* params) { (target->*method)(params); };
        return h;
    }

    void operator()(XEventParams* params) const { m_call(params); }

    friend bool operator==(const XEventHandler& a, const XEventHandler& b) noexcept {
        return a.m_target == b.m_target && *a.m_type == *b.m_type && a.m_method == b.m_method;
    }

    [[nodiscard]] const void* Target() const noexcept { return m_target; }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    const void* m_target = nullptr;
    const std::type_info* m_type = &typeid(void);
    Key m_method{};
    std::function<void(XEventParams*)> m_call;
};

// The ordered handlers of one event name, never two equal ones.
class XEventHandlerList {
public:
    [[nodiscard]] static XEventHandlerList Create() {
        XEventHandlerList l;
        l.Init();
        return l;
    }
    void Init() { m_handlers.clear(); }
    void Add(const XEventHandler& handler);
    // Calls every handler registered when the send began, in order, with one params object
    // built from a copy of `message`. Nothing is caught.
    void Send(const engine::Values& message) const;
    void Remove(const XEventHandler& handler);
    [[nodiscard]] bool ContainsHandler(const XEventHandler& handler) const;
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(m_handlers.size()); }

private:
    std::vector<XEventHandler> m_handlers;
};

}  // namespace Corvane
