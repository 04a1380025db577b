// One lazily created instance per type, held by the current engine: a new engine starts
// without any.
#pragma once

#include <memory>

#include "engine/core/Engine.h"

namespace Corvane {

template <class T>
class XSingleton {
public:
    // Creates the instance on first use (T's parameterless constructor, a private one too
    // when T befriends XSingleton<T>).
    [[nodiscard]] static T* Instance() {
        std::shared_ptr<T>& held = Held();
        if (!held) held.reset(new T());
        return held.get();
    }
    // Always a new instance, replacing any earlier one.
    static T* Create() {
        std::shared_ptr<T>& held = Held();
        held.reset(new T());
        return held.get();
    }
    static void SetInstance(std::shared_ptr<T> t) { Held() = std::move(t); }
    static void Destroy() { Held().reset(); }

private:
    struct Slot {
        std::shared_ptr<T> instance;
    };
    static std::shared_ptr<T>& Held() { return engine::Engine::Current().Context().Get<Slot>().instance; }
};

}  // namespace Corvane
