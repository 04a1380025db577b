// A handler: one member operation of one target object, taking the send's XEventParams
// (null when the class calls it directly). Two handlers built for the same target and the
// same operation are equal, so a handler can be removed by building it again.
#pragma once

#include <array>
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "framework/XEventParams.h"

namespace Corvane {

class XEventHandler {
public:
    XEventHandler() = default;

    // `method` may belong to a base class of the target (a handler inherited from a view
    // base, say).
    template <class Target, class Class>
    [[nodiscard]] static XEventHandler Bind(Target* target, void (Class::*method)(XEventParams*)) {
        static_assert(std::is_base_of_v<Class, Target>, "the operation must belong to the target");
        using Method = void (Class::*)(XEventParams*);
        static_assert(sizeof(Method) <= sizeof(Key), "member pointer larger than expected");
        XEventHandler h;
        // Identity is the Class subobject: the same for every bind of one object and one of
        // Class's operations, whatever the static type of the pointer it was bound through.
        h.m_target = static_cast<Class*>(target);
        h.m_type = &typeid(Class);
        std::memcpy(h.m_method.data(), &method, sizeof(Method));
        h.m_call = &Call<Class>;
        return h;
    }

    // Raises engine::NullReferenceError on a handler that was never bound.
    void operator()(XEventParams* params) const;

    friend bool operator==(const XEventHandler& a, const XEventHandler& b) noexcept {
        return a.m_target == b.m_target && *a.m_type == *b.m_type && a.m_method == b.m_method;
    }

    [[nodiscard]] const void* Target() const noexcept { return m_target; }
    [[nodiscard]] explicit operator bool() const noexcept { return m_call != nullptr; }

private:
    // Bytes of the member pointer, zero-padded; two words on the Itanium ABI.
    using Key = std::array<unsigned char, 4 * sizeof(void*)>;

    template <class Class>
    static void Call(const XEventHandler& self, XEventParams* params) {
        void (Class::*method)(XEventParams*) = nullptr;
        std::memcpy(&method, self.m_method.data(), sizeof method);
        (static_cast<Class*>(self.m_target)->*method)(params);
    }

    void* m_target = nullptr;
    const std::type_info* m_type = &typeid(void);
    Key m_method{};
    // A plain thunk rather than std::function: copying handlers for a send's snapshot
    // then never allocates.
    void (*m_call)(const XEventHandler&, XEventParams*) = nullptr;
};

}  // namespace Corvane
