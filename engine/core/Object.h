// Base of everything that lives in the scene: scene objects and their components.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object() = default;
    Object(const Object&) : Object() {}  // a copy is a new object with its own life
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { *m_alive = false; }

    [[nodiscard]] virtual std::string Name() const = 0;
    // True once destroyed (the memory may live on until the end of the frame).
    [[nodiscard]] bool IsDestroyed() const noexcept { return !*m_alive; }

protected:
    void MarkDestroyed() noexcept { *m_alive = false; }

private:
    template <class T>
    friend class Ref;
    friend class SceneObject;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// A weak reference that reads as null once its object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : m_ptr(p), m_alive(p ? static_cast<const Object*>(p)->m_alive : nullptr) {}
    [[nodiscard]] T* Get() const noexcept { return m_alive && *m_alive ? m_ptr : nullptr; }
    T* operator->() const noexcept { return Get(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<bool> m_alive;
};

}  // namespace engine
