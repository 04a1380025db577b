#include "engine/ui/Input.h"

#include <cmath>

#include "engine/Redraw.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

// The button under the pointer when it went down; a release over the same one clicks it.
Ref<Button> g_pressed;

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
    if (AcceptsTaps(*o) && Inside(*o, p)) hit = o;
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
    if (!Enabled()) return;
    g_pressed = Ref<Button>(HandlerOf(HitTest(canvasPoint)));
}

void Input::PointerUp(Vec2 canvasPoint) {
    Redraw::Mark();
    Button* pressed = g_pressed.Get();
    g_pressed = Ref<Button>();
    if (!pressed || !Enabled()) return;
    if (HandlerOf(HitTest(canvasPoint)) != pressed) return;
    if (!pressed->interactable || !pressed->IsActiveAndEnabled()) return;
    pressed->Click();
}

void Input::Click(Vec2 canvasPoint) {
    PointerDown(canvasPoint);
    PointerUp(canvasPoint);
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
