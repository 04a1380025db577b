/*
 * Resizes its object each frame to the target's size plus margins; without a target, the size
 * stays untouched.
 */
#include "game/ui/XAutoAdaptation.h"

void XAutoAdaptation::Update() {
    if (m_target == nullptr) return;
    const engine::Vec2 size = m_target->Size();
    Owner()->SetSize({size.x + (m_paddingLeft + m_paddingRight), size.y + (m_paddingTop + m_paddingBottom)});
}
