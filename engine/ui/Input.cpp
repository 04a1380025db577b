#include "engine/ui/Input.h"

#include <cmath>

#include "engine/Redraw.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

// The button under the pointer when it went down; a release over the same one clicks it.
Ref<Button> g_pressed;
// The scroll view under the pointer when it went down, where it went down, and whether the
// press has become a drag of it.
Ref<ScrollRect> g_scroll;
Vec2 g_downPoint;
bool g_dragging = false;

bool Inside(const SceneObject& o, Vec2 p) {
    // The bounding rectangle first; an object turned edge-on has no area to tap.
    constexpr float kMinExtent = 1e-3f;
    const Rect r = o.WorldRect();
    if (r.w < kMinExtent || r.h < kMinExtent || !r.Contains(p)) return false;
    const Vec3 local = o.InverseTransformPoint({p.x, p.y, 0});
    const Vec2 half = o.Size() * 0.5f;
    return std::fabs(local.x) <= std::fabs(half.x) && std::fabs(local.y) <= std::fabs(half.y);
}

bool AcceptsTaps(const SceneObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        const auto* g = dynamic_cast<const Graphic*>(o.ComponentAt(i));
        if (g && g->Enabled() && g->raycastTarget) return true;
    }
    return false;
}

// Drawing order: an object is drawn before its children, children in sibling order, so the
// last hit of this walk is the topmost.
void Walk(SceneObject* o, Vec2 p, SceneObject*& hit) {
    if (!o->ActiveSelf() || o->IsDestroyed()) return;
    const bool inside = Inside(*o, p);
    if (AcceptsTaps(*o) && inside) hit = o;
    // A scroll view's content is reached only through its viewport.
    if (!inside) {
        if (auto* s = o->GetComponent<ScrollRect>(); s && s->Enabled()) return;
    }
    for (size_t i = 0; i < o->ChildCount(); ++i) Walk(o->Child(i), p, hit);
}

// The button that handles a tap on `o`: its own, else its nearest ancestor's.
Button* HandlerOf(SceneObject* o) {
    for (; o; o = o->Parent()) {
        if (auto* b = o->GetComponent<Button>(); b && b->Enabled()) return b;
    }
    return nullptr;
}

}  // namespace

void Input::PointerDown(Vec2 canvasPoint) {
    Redraw::Mark();
    g_pressed = Ref<Button>();
    g_scroll = Ref<ScrollRect>();
    g_dragging = false;
    if (!Enabled()) return;
    SceneObject* hit = HitTest(canvasPoint);
    g_pressed = Ref<Button>(HandlerOf(hit));
    g_scroll = Ref<ScrollRect>(ScrollRect::Of(hit));
    g_downPoint = canvasPoint;
}

void Input::PointerMove(Vec2 canvasPoint) {
    ScrollRect* scroll = g_scroll.Get();
    if (!scroll || !Enabled()) return;
    if (!g_dragging) {
        if (std::fabs(canvasPoint.y - g_downPoint.y) <= kDragDistance) return;
        // From here on the press scrolls: what was pressed is let go without a click.
        g_dragging = true;
        g_pressed = Ref<Button>();
        scroll->BeginDrag(g_downPoint.y);
    }
    scroll->DragTo(canvasPoint.y);
}

void Input::PointerUp(Vec2 canvasPoint) {
    Redraw::Mark();
    Button* pressed = g_pressed.Get();
    g_pressed = Ref<Button>();
    if (ScrollRect* scroll = g_scroll.Get(); scroll && g_dragging) scroll->EndDrag();
    g_scroll = Ref<ScrollRect>();
    g_dragging = false;
    if (!pressed || !Enabled()) return;
    if (HandlerOf(HitTest(canvasPoint)) != pressed) return;
    if (!pressed->interactable || !pressed->IsActiveAndEnabled()) return;
    pressed->Click();
}

void Input::Click(Vec2 canvasPoint) {
    PointerDown(canvasPoint);
    PointerUp(canvasPoint);
}

void Input::Wheel(Vec2 canvasPoint, float notches) {
    if (!Enabled()) return;
    if (ScrollRect* scroll = ScrollRect::Of(HitTest(canvasPoint))) scroll->ScrollBy(-notches * scroll->wheelStep);
}

void Input::Drag(Vec2 from, Vec2 to, int steps) {
    PointerDown(from);
    const int n = steps < 1 ? 1 : steps;
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    PointerUp(to);
}

SceneObject* Input::HitTest(Vec2 canvasPoint) {
    SceneObject* hit = nullptr;
    const auto& roots = Scene::Roots();
    for (size_t i = 0; i < roots.size(); ++i) Walk(roots[i].get(), canvasPoint, hit);
    return hit;
}

bool Input::Enabled() {
    const auto& roots = Scene::Roots();
    for (size_t i = 0; i < roots.size(); ++i) {
        if (roots[i]->IsDestroyed()) continue;
        if (auto* es = roots[i]->GetComponentInChildren<EventSystem>(); es && es->Enabled()) {
            return true;
        }
    }
    return false;
}

Vec2 Input::CanvasPoint(const SceneObject& object) {
    const Vec3 p = object.Position();
    return {p.x, p.y};
}

}  // namespace engine
