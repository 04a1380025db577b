// One lazily created instance per type.
#pragma once

#include <memory>

namespace Corvane {

template <class T>
class XSingleton {
public:
    // Creates the instance on first use (T's parameterless constructor, a private one too
    // when T befriends XSingleton<T>).
    [[nodiscard]] static T* Instance() {
        if (!m_instance) m_instance.reset(new T());
        return m_instance.get();
    }
    // Always a new instance, replacing any earlier one.
    static T* Create() {
        m_instance.reset(new T());
        return m_instance.get();
    }
    static void SetInstance(std::shared_ptr<T> t) { m_instance = std::move(t); }
    static void Destroy() { m_instance.reset(); }

private:
    static inline std::shared_ptr<T> m_instance;
};

}  // namespace Corvane
