#include "engine/ui/Input.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Callback.h"
#include "engine/core/Engine.h"
#include "engine/scene/Redraw.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

struct State {
    // The button under the pointer when it went down; a release over the same one clicks it.
    Ref<Button> pressed;
    // The focus ring: the button it is on, where it last was, and whether it is shown.
    Ref<Button> focus;
    Vec2 focusPoint{0, 0};
    bool focusShown = false;
    // A tap clicked the focus: the next key acts from there (the player's eyes are on it)
    // rather than only showing the ring.
    bool focusFromTap = false;
    std::function<bool()> backHandler;
    // The scroll view under the pointer when it went down, where it went down, and whether
    // the press has become a drag of it.
    Ref<ScrollRect> scroll;
    Vec2 downPoint;
    bool dragging = false;
};

State& S() noexcept { return Engine::Current().Context().Get<State>(); }
// The press, the drag and the focus point into the scene: a cleared scene takes them along.
[[maybe_unused]] const bool g_resetWithScene = (Scene::AddClearHook(&Input::Reset), true);

bool Unturned(const SceneObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        const auto* g = dynamic_cast<const Graphic*>(o.ComponentAt(i));
        if (g && g->Enabled() && g->raycastTarget && g->raycastUnturned) return true;
    }
    return false;
}

// The object's rectangle in its parent's space, its own rotation and scale left out.
bool InsideUnturned(const SceneObject& o, Vec2 p) {
    const Vec3 at = o.LocalPosition();
    const Vec2 half = o.Size() * 0.5f;
    Vec3 local{p.x, p.y, 0};
    if (const SceneObject* parent = o.Parent()) {
        const Vec2 scale = parent->WorldScale();
        if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;
        local = parent->InverseTransformPoint({p.x, p.y, 0});
    }
    return std::fabs(local.x - at.x) <= std::fabs(half.x) && std::fabs(local.y - at.y) <= std::fabs(half.y);
}

bool Inside(const SceneObject& o, Vec2 p) {
    if (Unturned(o)) return InsideUnturned(o, p);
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

// The object's picture as a canvas rectangle: its bounding box, or for an unturned target
// its rectangle as laid out in the parent.
Rect PictureRect(const SceneObject& o) {
    if (!Unturned(o) || o.Parent() == nullptr) return o.WorldRect();
    const Vec3 at = o.LocalPosition();
    const Vec2 half = o.Size() * 0.5f;
    const Vec3 a = o.Parent()->TransformPoint({at.x - half.x, at.y - half.y, 0});
    const Vec3 b = o.Parent()->TransformPoint({at.x + half.x, at.y + half.y, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vec2 Padding(const SceneObject& o) {
    Vec2 pad{0, 0};
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        const auto* g = dynamic_cast<const Graphic*>(o.ComponentAt(i));
        if (!g || !g->Enabled() || !g->raycastTarget) continue;
        pad.x = std::max(pad.x, g->hitPadding.x);
        pad.y = std::max(pad.y, g->hitPadding.y);
    }
    return pad;
}

bool OnButton(const SceneObject* o) {
    for (; o; o = o->Parent()) {
        if (o->GetComponent<Button>() != nullptr) return true;
    }
    return false;
}

float DistanceTo(const Rect& r, Vec2 p) {
    const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.w)});
    const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.h)});
    return std::hypot(dx, dy);
}

// What a walk of the scene finds at a point: the topmost exact hit and the grown hit area
// with the nearest picture drawn above it.
struct Hits {
    SceneObject* exact = nullptr;
    SceneObject* grown = nullptr;  // drawn above `exact`
    float grownDistance = 0;
};

// Drawing order: an object is drawn before its children, children in sibling order, so the
// last hit of this walk is the topmost.
void Walk(SceneObject* o, Vec2 p, Hits& hits) {
    if (!o->ActiveSelf() || o->IsDestroyed()) return;
    const bool inside = Inside(*o, p);
    if (AcceptsTaps(*o)) {
        if (inside) {
            // What it covers loses its taps, grown areas included.
            hits.exact = o;
            hits.grown = nullptr;
        } else {
            // Only an area larger than the picture's bounding box counts: the box's corners
            // that a turned picture leaves empty take no taps.
            const Rect area = Input::HitRect(*o);
            const Rect picture = PictureRect(*o);
            if (area.w > 0 && !(area == picture) && area.Contains(p)) {
                // Equal distances go to the topmost.
                const float d = DistanceTo(picture, p);
                if (hits.grown == nullptr || d <= hits.grownDistance) {
                    hits.grown = o;
                    hits.grownDistance = d;
                }
            }
        }
    }
    // A scroll view's content is reached only through its viewport.
    if (!inside) {
        if (auto* s = o->GetComponent<ScrollRect>(); s && s->Enabled()) return;
    }
    for (size_t i = 0; i < o->ChildCount(); ++i) Walk(o->Child(i), p, hits);
}

bool Blocks(const SceneObject& o) {
    const auto* group = o.GetComponent<InputGroup>();
    return group != nullptr && group->Enabled() && !group->interactable;
}

// The button that handles a tap on `o`: its own, else its nearest ancestor's; none when an
// input group above it takes no input (the tap is caught all the same).
Button* HandlerOf(SceneObject* o) {
    Button* handler = nullptr;
    for (; o; o = o->Parent()) {
        if (Blocks(*o)) return nullptr;
        if (handler == nullptr) {
            if (auto* b = o->GetComponent<Button>(); b && b->Enabled()) handler = b;
        }
    }
    return handler;
}

void CollectButtons(SceneObject* o, std::vector<Button*>& out) {
    if (!o->ActiveSelf() || o->IsDestroyed()) return;
    if (auto* b = o->GetComponent<Button>()) out.push_back(b);
    for (size_t i = 0; i < o->ChildCount(); ++i) CollectButtons(o->Child(i), out);
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

Button* Nearest(const std::vector<Button*>& buttons, Vec2 p) {
    Button* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Button* b : buttons) {
        const float d = Distance(Input::CanvasPoint(*b->Owner()), p);
        if (d < bestDistance) {
            bestDistance = d;
            best = b;
        }
    }
    return best;
}

void FocusOn(Button* b) {
    S().focus = b;
    S().focusShown = true;
    S().focusFromTap = false;
    if (b != nullptr) S().focusPoint = Input::CanvasPoint(*b->Owner());
}

// Where the ring goes when the button it was on can no longer be pressed: to the topmost
// button that asks for it, else to the nearest.
Button* Successor() {
    const std::vector<Button*> buttons = Input::PressableButtons();
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if ((*it)->focusFirst) return *it;
    }
    return Nearest(buttons, S().focusPoint);
}

// The first key only shows the ring where it was, or near it; later ones move it. After a
// tap on a button that can still be pressed, the first key already acts from that button.
bool ShowFocus() {
    if (S().focusShown && Input::Focused() != nullptr) return false;
    Button* kept = S().focus.Get();
    if (S().focusFromTap && kept != nullptr && Input::CanPress(*kept)) {
        FocusOn(kept);
        return false;
    }
    FocusOn(kept != nullptr && Input::CanPress(*kept) ? kept : Successor());
    return true;
}

// To the button that lies most nearly in `direction`: distance along it, with distance
// across it counted twice, so that a button in line wins over a nearer one off to a side.
// Every button in a subtree, shown or not (a scroll view hides what lies out of view).
void CollectAllButtons(const SceneObject* o, std::vector<Button*>& out) {
    if (o->IsDestroyed()) return;
    if (auto* b = o->GetComponent<Button>(); b && b->Enabled() && b->interactable) out.push_back(b);
    for (size_t i = 0; i < o->ChildCount(); ++i) CollectAllButtons(o->Child(i), out);
}

Button* NextInDirection(const Button* current, Vec2 direction, const std::vector<Button*>& candidates) {
    const Vec2 from = Input::CanvasPoint(*current->Owner());
    constexpr float kMinStep = 1;
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : candidates) {
        if (b == current) continue;
        const Vec2 d = Input::CanvasPoint(*b->Owner()) - from;
        const float along = d.x * direction.x + d.y * direction.y;
        if (along < kMinStep) continue;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    return best;
}

// Up or down in a scroll view goes on to what lies beyond its viewport: the view scrolls
// the next button of its content that way into view before the ring leaves it.
void MoveFocus(Vec2 direction) {
    if (ShowFocus()) return;
    Button* current = Input::Focused();
    Button* best = NextInDirection(current, direction, Input::PressableButtons());
    ScrollRect* scroll = direction.y != 0 ? ScrollRect::Of(current->Owner()) : nullptr;
    if (scroll != nullptr && scroll->content != nullptr &&
        (best == nullptr || ScrollRect::Of(best->Owner()) != scroll)) {
        std::vector<Button*> content;
        CollectAllButtons(scroll->content, content);
        if (Button* beyond = NextInDirection(current, direction, content)) {
            scroll->Reveal(*beyond->Owner());
            if (Input::CanPress(*beyond)) best = beyond;
        }
    }
    if (best == nullptr) return;
    FocusOn(best);
    if (ScrollRect* s = ScrollRect::Of(best->Owner())) s->Reveal(*best->Owner());
}

void PressFocused() {
    if (ShowFocus()) return;
    if (Button* b = Input::Focused()) b->Click();
}

void PressShortcut(Key key) {
    Button* topmost = nullptr;
    for (Button* b : Input::PressableButtons()) {
        if (b->shortcut == key || b->otherShortcut == key) topmost = b;
    }
    if (topmost != nullptr) topmost->Click();
}

bool Within(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->Parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

}  // namespace

void Input::PointerDown(Vec2 canvasPoint) {
    Redraw::Mark();
    S().pressed = Ref<Button>();
    S().focusShown = false;
    S().focusFromTap = false;
    S().scroll = Ref<ScrollRect>();
    S().dragging = false;
    if (!Enabled()) return;
    SceneObject* hit = HitTest(canvasPoint);
    S().pressed = Ref<Button>(HandlerOf(hit));
    S().scroll = Ref<ScrollRect>(ScrollRect::Of(hit));
    S().downPoint = canvasPoint;
}

void Input::PointerMove(Vec2 canvasPoint) {
    ScrollRect* scroll = S().scroll.Get();
    if (!scroll || !Enabled()) return;
    if (!S().dragging) {
        if (std::fabs(canvasPoint.y - S().downPoint.y) <= kDragDistance) return;
        // From here on the press scrolls: what was pressed is let go without a click.
        S().dragging = true;
        S().pressed = Ref<Button>();
        scroll->BeginDrag(S().downPoint.y);
    }
    scroll->DragTo(canvasPoint.y);
}

void Input::CancelPress() {
    S().pressed = Ref<Button>();
    if (ScrollRect* scroll = S().scroll.Get(); scroll && S().dragging) scroll->EndDrag();
    S().scroll = Ref<ScrollRect>();
    S().dragging = false;
}

void Input::PointerUp(Vec2 canvasPoint) {
    Redraw::Mark();
    Button* pressed = S().pressed.Get();
    CancelPress();
    if (!pressed || !Enabled()) return;
    if (HandlerOf(HitTest(canvasPoint)) != pressed) return;
    if (!pressed->interactable || !pressed->IsActiveAndEnabled()) return;
    S().focus = pressed;
    S().focusPoint = CanvasPoint(*pressed->Owner());
    S().focusFromTap = true;
    pressed->Click();
}

void Input::Click(Vec2 canvasPoint) {
    PointerDown(canvasPoint);
    PointerUp(canvasPoint);
}

void Input::Wheel(Vec2 canvasPoint, float notches) {
    if (!Enabled()) return;
    if (ScrollRect* scroll = ScrollRect::Of(HitTest(canvasPoint)))
        scroll->ScrollBy(-notches * scroll->wheelStep);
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
    Hits hits;
    const auto& roots = Scene::Roots();
    for (size_t i = 0; i < roots.size(); ++i) Walk(roots[i].get(), canvasPoint, hits);
    // A button's own picture keeps its taps; a grown area takes only what would land on
    // something beneath it (a background, a plate), never on what covers it.
    if (hits.exact != nullptr && OnButton(hits.exact)) return hits.exact;
    return hits.grown != nullptr ? hits.grown : hits.exact;
}

Rect Input::HitRect(const SceneObject& object) {
    if (!AcceptsTaps(object)) return {};
    // An object turned edge-on, or shrunk to nothing, has no area to tap.
    constexpr float kMinExtent = 1e-3f;
    Rect r = PictureRect(object);
    if (r.w < kMinExtent || r.h < kMinExtent) return {};
    const Vec2 pad = Padding(object);
    if (pad.x > 0 || pad.y > 0) {
        const SceneObject* space = Unturned(object) && object.Parent() ? object.Parent() : &object;
        const Vec2 scale = space->WorldScale();
        const float px = pad.x * std::fabs(scale.x), py = pad.y * std::fabs(scale.y);
        r = {r.x - px, r.y - py, r.w + 2 * px, r.h + 2 * py};
    }
    if (const auto* b = object.GetComponent<Button>(); b && b->Enabled()) {
        const float gx = std::max(0.0f, b->minHitSize.x - r.w) / 2;
        const float gy = std::max(0.0f, b->minHitSize.y - r.h) / 2;
        r = {r.x - gx, r.y - gy, r.w + 2 * gx, r.h + 2 * gy};
    }
    return r;
}

bool Input::Enabled() {
    const auto& roots = Scene::Roots();
    for (size_t i = 0; i < roots.size(); ++i) {
        if (roots[i]->IsDestroyed()) continue;
        if (auto* es = roots[i]->GetComponentInChildren<EventSystem>(); es && es->Enabled()) { return true; }
    }
    return false;
}

Vec2 Input::CanvasPoint(const SceneObject& object) {
    const Vec3 p = object.Position();
    return {p.x, p.y};
}

void Input::KeyDown(Key key) {
    Redraw::Mark();
    switch (key) {
        case Key::Escape:
        case Key::Back: Back(); return;
        case Key::Left: MoveFocus({-1, 0}); return;
        case Key::Right: MoveFocus({1, 0}); return;
        case Key::Up: MoveFocus({0, 1}); return;
        case Key::Down: MoveFocus({0, -1}); return;
        case Key::Enter:
        case Key::Space: PressFocused(); return;
        default: PressShortcut(key); return;
    }
}

bool Input::Back() {
    if (!Enabled()) return true;
    if (!S().backHandler) return PressCancel(nullptr);
    // A copy: the handler may replace itself while it runs.
    auto handler = S().backHandler;
    bool done = false;
    GuardedCall("Back", nullptr, [&] { done = handler(); });
    return done;
}

void Input::SetBackHandler(std::function<bool()> handler) { S().backHandler = std::move(handler); }

bool Input::PressCancel(const SceneObject* within) {
    std::vector<Button*> all;
    if (within != nullptr) {
        CollectAllButtons(within, all);
    } else {
        for (const auto& root : Scene::Roots()) CollectAllButtons(root.get(), all);
    }
    bool exists = false;
    Button* topmost = nullptr;
    for (Button* b : all) {
        if (!b->cancel) continue;
        exists = true;
        if (CanPress(*b)) topmost = b;
    }
    if (topmost != nullptr) topmost->Click();
    return exists;
}

bool Input::CanPress(const Button& button) {
    if (!button.interactable || !button.IsActiveAndEnabled() || !Enabled()) return false;
    SceneObject* o = button.Owner();
    // Its own, unless an input group above switches it off.
    if (HandlerOf(o) != &button) return false;
    SceneObject* hit = HitTest(CanvasPoint(*o));
    // Nothing else at its centre: it is turned edge-on for a moment (a cell's flip), and
    // stays pressable as long as it takes taps at all.
    if (hit == nullptr || Within(o, hit)) return AcceptsTaps(*o);
    return HandlerOf(hit) == &button;
}

std::vector<Button*> Input::PressableButtons() {
    std::vector<Button*> all;
    const auto& roots = Scene::Roots();
    for (size_t i = 0; i < roots.size(); ++i) CollectButtons(roots[i].get(), all);
    std::erase_if(all, [](const Button* b) { return !CanPress(*b); });
    return all;
}

Button* Input::Focused() {
    if (!S().focusShown) return nullptr;
    if (Button* b = S().focus.Get(); b && CanPress(*b)) return b;
    Button* b = Successor();
    if (b != nullptr) FocusOn(b);
    return b;
}

void Input::Reset() {
    S().pressed = Ref<Button>();
    S().scroll = Ref<ScrollRect>();
    S().dragging = false;
    S().focus = Ref<Button>();
    S().focusPoint = {0, 0};
    S().focusShown = false;
    S().focusFromTap = false;
    S().backHandler = nullptr;
}

}  // namespace engine
