// A vertical scroll view. Its object's rectangle is the viewport; `content`, a child, is
// moved up and down by a drag (press, move, release) and by the mouse wheel, never further
// than its own height allows. A drag that starts on a button scrolls instead of clicking
// once it has moved a little (Input decides). Children of the content wholly outside the
// viewport are hidden, so they are neither drawn nor tapped; a tap outside the viewport
// never reaches the content either.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

class ScrollRect : public ComponentOf<ScrollRect> {
public:
    SceneObject* content = nullptr;
    float wheelStep = 180;      // canvas units a wheel notch scrolls
    float deceleration = 3000;  // canvas units per second squared, after a swipe
    float maxSpeed = 9000;      // canvas units per second

    // How far the content's top lies above the viewport's top: 0 to MaxOffset().
    [[nodiscard]] float Offset() const noexcept { return m_offset; }
    [[nodiscard]] float MaxOffset() const;
    // Scrolls to `offset` (clamped), stops a swipe, and shows what then lies in view.
    void SetOffset(float offset);
    void ScrollBy(float delta) { SetOffset(m_offset + delta); }
    // Scrolls as little as needed to bring `descendant` wholly into view, or its top when it
    // is taller than the viewport.
    void Reveal(const SceneObject& descendant);
    // The scroll view around an object (its own, else its nearest ancestor's), or null.
    [[nodiscard]] static ScrollRect* Of(SceneObject* object);

    // Input's half of a drag: the pointer went down at `y`, moved to `y`, came up.
    void BeginDrag(float y);
    void DragTo(float y);
    void EndDrag();
    [[nodiscard]] bool Dragging() const noexcept { return m_dragging; }
    [[nodiscard]] float Speed() const noexcept { return m_speed; }

    void Update() override;

private:
    void Place();
    void Cull();

    float m_offset = 0;
    float m_speed = 0;  // of a swipe's glide, canvas units per second, positive scrolls down
    bool m_dragging = false;
    float m_dragStartY = 0, m_dragStartOffset = 0;
    float m_lastY = 0;
    double m_lastTime = 0;
};

}  // namespace engine
