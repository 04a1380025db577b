/*
 * Ties a component to its owner's name and active state, and ends its routines when it is
 * destroyed.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"

namespace engine {

// Slots keep a plain pointer to their owner, so they must be dead before it dangles.
Component::~Component() { RoutineRunner::StopAll(this); }

std::string Component::Name() const { return m_owner ? m_owner->Name() : std::string(); }

bool Component::IsActiveAndEnabled() const noexcept {
    return m_enabled && m_owner && m_owner->ActiveInHierarchy() && !IsDestroyed();
}

}  // namespace engine
