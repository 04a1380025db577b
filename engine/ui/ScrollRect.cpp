#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Redraw.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

// A swipe glides on only when the pointer was still moving as it came up.
constexpr double kSwipeWindow = 0.1;

bool Overlaps(const Rect& a, const Rect& b) { return a.y <= b.y + b.h && b.y <= a.y + a.h; }

}  // namespace

float ScrollRect::MaxOffset() const {
    if (content == nullptr || Owner() == nullptr) return 0;
    return std::max(0.f, content->Size().y - Owner()->Size().y);
}

void ScrollRect::SetOffset(float offset) {
    m_speed = 0;
    m_offset = std::clamp(offset, 0.f, MaxOffset());
    Place();
    Cull();
}

void ScrollRect::Reveal(const SceneObject& descendant) {
    if (content == nullptr || Owner() == nullptr) return;
    const Rect r = descendant.WorldRect();
    const Rect v = Owner()->WorldRect();
    // World units to the content's own: a scaled screen scrolls by its scale.
    const float scale = std::fabs(Owner()->WorldScale().y);
    if (scale < 1e-6f) return;
    float shift = 0;
    if (r.h > v.h || r.y + r.h > v.y + v.h) shift = (r.y + r.h) - (v.y + v.h);  // its top into view
    else if (r.y < v.y) shift = r.y - v.y;                                      // its bottom into view
    // A positive shift moves the content down, towards its top.
    SetOffset(m_offset - shift / scale);
}

ScrollRect* ScrollRect::Of(SceneObject* object) {
    for (; object != nullptr; object = object->Parent()) {
        if (auto* s = object->GetComponent<ScrollRect>(); s != nullptr && s->Enabled()) return s;
    }
    return nullptr;
}

void ScrollRect::BeginDrag(float y) {
    m_dragging = true;
    m_speed = 0;
    m_dragStartY = m_lastY = y;
    m_dragStartOffset = m_offset;
    m_lastTime = Time::RealTimeSinceStartup();
}

void ScrollRect::DragTo(float y) {
    if (!m_dragging) return;
    const double now = Time::RealTimeSinceStartup();
    const double dt = now - m_lastTime;
    // Moves within one frame add up; the speed is taken once time has passed.
    if (dt > 1e-6) {
        const float speed = static_cast<float>((y - m_lastY) / dt);
        m_speed = std::clamp(speed, -maxSpeed, maxSpeed);
        m_lastY = y;
        m_lastTime = now;
    }
    m_offset = std::clamp(m_dragStartOffset + (y - m_dragStartY), 0.f, MaxOffset());
    Place();
    Cull();
}

void ScrollRect::EndDrag() {
    if (!m_dragging) return;
    m_dragging = false;
    if (Time::RealTimeSinceStartup() - m_lastTime > kSwipeWindow) m_speed = 0;
}

void ScrollRect::Update() {
    if (!m_dragging && m_speed != 0) {
        Redraw::KeepAwake();  // gliding to a stop, however slowly
        const float dt = Time::UnscaledDeltaTime();
        m_offset += m_speed * dt;
        const float slowed = std::max(0.f, std::fabs(m_speed) - deceleration * dt);
        m_speed = std::copysign(slowed, m_speed);
        if (m_offset <= 0 || m_offset >= MaxOffset()) m_speed = 0;
        m_offset = std::clamp(m_offset, 0.f, MaxOffset());
    }
    Place();
    Cull();
}

void ScrollRect::Place() {
    if (content == nullptr || Owner() == nullptr) return;
    Vec3 p = content->LocalPosition();
    p.y = Owner()->Size().y / 2 - content->Size().y / 2 + m_offset;
    content->SetLocalPosition(p);
}

void ScrollRect::Cull() {
    if (content == nullptr || Owner() == nullptr) return;
    const Rect view = Owner()->WorldRect();
    for (size_t i = 0; i < content->ChildCount(); ++i) {
        SceneObject* child = content->Child(i);
        const bool shown = Overlaps(child->WorldRect(), view);
        if (child->ActiveSelf() != shown) child->SetActive(shown);
    }
}

}  // namespace engine
