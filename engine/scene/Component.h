// A behaviour attached to a scene object.
//
// Hooks, and when each runs:
//   Awake              once, when the component is added to an object active in the
//                      hierarchy, else when the object first becomes active; during a
//                      scene load, after the whole scene has been built
//   Start              once, at the beginning of the first frame in which it is active
//   Update             every frame while its object is active in the hierarchy
//   OnGUI              every frame, after Update, to draw immediate-mode labels
//   OnApplicationFocus / OnApplicationPause / OnApplicationQuit   on the application's
//                      notifications
// An exception from any hook ends that hook only (see Callback.h).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Redraw.h"
#include "engine/scene/Routine.h"

namespace engine {

class SceneObject;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), m_enabled(other.m_enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    [[nodiscard]] std::string Name() const override;
    [[nodiscard]] SceneObject* Owner() const noexcept { return m_owner; }
    [[nodiscard]] bool Enabled() const noexcept { return m_enabled; }
    void SetEnabled(bool enabled) noexcept {
        if (m_enabled == enabled) return;
        m_enabled = enabled;
        Redraw::Mark();
    }
    [[nodiscard]] bool IsActiveAndEnabled() const noexcept;

    // Copy for SceneObject::Instantiate; see ComponentOf.
    [[nodiscard]] virtual std::unique_ptr<Component> Clone() const = 0;

    void StartRoutine(Routine routine) { RoutineRunner::Start(this, std::move(routine)); }
    void StopAllRoutines() { RoutineRunner::StopAll(this); }
    [[nodiscard]] int RoutineCount() const { return RoutineRunner::CountOf(this); }

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnGUI() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The application is about to end (a quit, a closed window, a termination signal):
    // the last moment to save what would otherwise be lost.
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* m_owner = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
};

// CRTP helper giving a component its Clone (a member-wise copy).
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    [[nodiscard]] std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
