/*
 * Shows or hides an object and keeps its animation in step, looking the animation up on the same
 * object when none was assigned.
 */
#include "game/ui/XHande.h"

#include "engine/scene/SceneObject.h"

engine::Animation* XHande::HandAnimation() {
    if (m_animation == nullptr) m_animation = Owner()->GetComponent<engine::Animation>();
    return m_animation;
}

void XHande::Open(engine::Vec3 position) {
    Owner()->SetActive(true);
    Owner()->SetPosition(position);
    if (auto* animation = HandAnimation()) animation->Play();
}

void XHande::Stop() {
    Owner()->SetActive(false);
    if (auto* animation = HandAnimation()) animation->Stop();
}
