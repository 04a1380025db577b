/*
 * Runs one endless routine that moves a graphic's alpha linearly between 1 and 0, turning round at
 * each end.
 */
#include "game/ui/XTweenAlpha.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

void XTweenAlpha::Start() {
    if (m_eventObject == nullptr) m_eventObject = Owner()->GetComponent<engine::Graphic>();
    StartRoutine(CrontabTween());
}

engine::Routine XTweenAlpha::CrontabTween() {
    bool fadeOut = m_initDirection;
    float elapsed = 0;
    for (;;) {
        elapsed += engine::Time::DeltaTime();
        // With a fade of 1 s, 0.25 s into a fade out gives alpha 0.75. The last step can pass 1,
        // hence the clamping below.
        const float t = elapsed / m_timeDelth;
        if (m_eventObject != nullptr) {
            m_eventObject->color.a = fadeOut ? std::max(0.f, 1 - t) : std::min(1.f, t);
        }
        // The overshoot is dropped: every fade starts again from zero.
        if (elapsed >= m_timeDelth) {
            fadeOut = !fadeOut;
            elapsed = 0;
        }
        co_await engine::NextFrame();
    }
}
