/*
 * Implements the scene tree: ownership, awakening, transforms, copying and destruction. An object
 * sits in exactly one owning list, its parent's children or the Scene's roots, and m_parent must
 * agree with that list; moving it means detaching the owner pointer and pushing it elsewhere.
 * World values are not cached but composed from the local ones up the parent chain on each call.
 * Awake is held back while the scene loads or the object is inactive, and AwakePending makes up
 * for it later. Destroy marks a subtree at once and leaves the freeing to Scene::FlushDestroyed.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Callback.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

// The 2-D linear part of one object's local transform: scale, the squeeze of a rotation
// about x or y, then the rotation about z.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1;  // [a b; c d]
    float tx = 0, ty = 0, tz = 0;
};

// Scales first, then rotates about z. With scale (2, 1) and z = 90 the matrix is about [0 -1; 2
// 0], so the point (1, 0) lands on (0, 2). A y angle of 60 halves the width; past 90 the cosine
// turns negative and mirrors it.
Affine LocalAffine(Vec3 pos, Vec3 euler, Vec3 scale) {
    const float sx = scale.x * std::cos(euler.y * kDegToRad);
    const float sy = scale.y * std::cos(euler.x * kDegToRad);
    const float cz = std::cos(euler.z * kDegToRad), sz = std::sin(euler.z * kDegToRad);
    return {cz * sx, -sz * sy, sz * sx, cz * sy, pos.x, pos.y, pos.z};
}

// Applies child first, then parent, so the arguments cannot be swapped. A child at x = 3 under a
// parent at x = 10 with scale 2 lands at 2 * 3 + 10 = 16. Depth is only added, never scaled.
Affine Compose(const Affine& parent, const Affine& child) {
    Affine r;
    r.a = parent.a * child.a + parent.b * child.c;
    r.b = parent.a * child.b + parent.b * child.d;
    r.c = parent.c * child.a + parent.d * child.c;
    r.d = parent.c * child.b + parent.d * child.d;
    r.tx = parent.a * child.tx + parent.b * child.ty + parent.tx;
    r.ty = parent.c * child.tx + parent.d * child.ty + parent.ty;
    r.tz = parent.tz + child.tz;
    return r;
}

Affine WorldAffine(const SceneObject* o) {
    Affine m = LocalAffine(o->LocalPosition(), o->LocalEulerAngles(), o->LocalScale());
    for (const SceneObject* p = o->Parent(); p; p = p->Parent()) {
        m = Compose(LocalAffine(p->LocalPosition(), p->LocalEulerAngles(), p->LocalScale()), m);
    }
    return m;
}

Vec3 Apply(const Affine& m, Vec3 p) {
    return {m.a * p.x + m.b * p.y + m.tx, m.c * p.x + m.d * p.y + m.ty, p.z + m.tz};
}

// Undoes Apply: with scale 2 and tx = 10, world x = 16 gives 2 * 6 / 4 = 3. A transform squashed
// flat, by a zero scale for instance, has no inverse; x and y then come back as 0 instead of
// dividing by almost nothing.
Vec3 ApplyInverse(const Affine& m, Vec3 p) {
    const float det = m.a * m.d - m.b * m.c;
    const float x = p.x - m.tx, y = p.y - m.ty;
    if (std::fabs(det) < 1e-12f) return {0, 0, p.z - m.tz};
    return {(m.d * x - m.b * y) / det, (-m.c * x + m.a * y) / det, p.z - m.tz};
}

}  // namespace

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> obj(new SceneObject(std::move(name)));
    SceneObject* raw = obj.get();
    Redraw::Mark();
    if (parent) {
        obj->m_parent = parent;
        parent->m_children.push_back(std::move(obj));
    } else {
        Scene::MutableRoots().push_back(std::move(obj));
    }
    return raw;
}

namespace {
SceneObject* FindIn(SceneObject* o, std::string_view name) {
    if (!o->ActiveSelf() || o->IsDestroyed()) return nullptr;
    if (o->Name() == name) return o;
    for (size_t i = 0; i < o->ChildCount(); ++i) {
        if (auto* f = FindIn(o->Child(i), name)) return f;
    }
    return nullptr;
}
}  // namespace

SceneObject* SceneObject::Find(std::string_view name) {
    for (const auto& root : Scene::Roots()) {
        if (auto* f = FindIn(root.get(), name)) return f;
    }
    return nullptr;
}

// Scene::Clear gets here without Destroy, so the mark is set here too. Routines of all components
// stop before the first component is freed, since a routine may refer to a neighbouring component.
SceneObject::~SceneObject() {
    MarkDestroyed();
    // Components go before the children they may refer to... and after their routines.
    for (auto& c : m_components) c->StopAllRoutines();
    m_components.clear();
    m_children.clear();
}

bool SceneObject::ActiveInHierarchy() const noexcept {
    for (const SceneObject* o = this; o; o = o->m_parent) {
        if (!o->m_active) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (m_active == active) return;
    m_active = active;
    Redraw::Mark();
    // Under an inactive ancestor nothing awakes yet; activating that ancestor later reaches this
    // object through AwakePending.
    if (active && ActiveInHierarchy() && !Scene::Loading()) AwakePending();
}

void SceneObject::AwakePending() {
    if (!m_active || IsDestroyed()) return;
    // Index loops: an Awake may add components or children.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (!c->m_awoken) {
            // Set before the call, so an Awake that leads back here, say by toggling its object,
            // does not run twice. Enabled() is not asked: a disabled component awakes too.
            c->m_awoken = true;
            GuardedCall("Awake", c, [c] { c->Awake(); });
        }
    }
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->AwakePending();
}

// The owner is set and the component stored before Awake runs, so Awake can already use its object
// and find itself with GetComponent.
void SceneObject::Attach(std::unique_ptr<Component> c) {
    c->m_owner = this;
    Component* raw = c.get();
    Redraw::Mark();
    m_components.push_back(std::move(c));
    if (!Scene::Loading() && ActiveInHierarchy()) {
        raw->m_awoken = true;
        GuardedCall("Awake", raw, [raw] { raw->Awake(); });
    }
}

// Hands ownership to the caller, who must store the result in a new list; dropping it frees the
// whole subtree. Returns null, changing nothing, when the owning list does not hold this object.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    auto& list = m_parent ? m_parent->m_children : Scene::MutableRoots();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    m_parent = nullptr;
    return self;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    for (SceneObject* p = parent; p; p = p->m_parent) {
        if (p == this) {
            // The tree would become a loop, cut off from the scene.
            Log::Raw(LogChannel::Warning,
                     "SetParent refused: " + Path() + " cannot go under " + parent->Path() +
                         (parent == this ? ", itself" : ", which lies below it"),
                     this);
            return;
        }
    }
    // World position and old parent scale are read before detaching, which clears m_parent and
    // with it the chain they are computed from.
    const Vec3 world = Position();
    const Vec2 oldParentScale = m_parent ? m_parent->WorldScale() : Vec2{1, 1};
    auto self = DetachFromParent();
    if (!self) {
        Log::Raw(LogChannel::Error, "SetParent refused: " + Path() + " is not among its parent's children",
                 this);
        return;
    }
    m_parent = parent;
    (parent ? parent->m_children : Scene::MutableRoots()).push_back(std::move(self));
    Redraw::Mark();
    if (worldPositionStays) {
        // Needs m_parent already set to the new parent, whose inverse turns the world position
        // into a local one. The scale is then corrected: moving from a parent of scale 2 to one of
        // scale 4 turns a local scale of 1 into 0.5, still 2 in the world. A zero scale cannot be
        // divided by and leaves it as it was. Local angles are not adjusted.
        SetPosition(world);
        const Vec2 newParentScale = parent ? parent->WorldScale() : Vec2{1, 1};
        if (newParentScale.x != 0 && newParentScale.y != 0) {
            m_localScale.x *= oldParentScale.x / newParentScale.x;
            m_localScale.y *= oldParentScale.y / newParentScale.y;
        }
    }
    // A move from an inactive parent to an active one can be the first time this subtree is
    // active.
    if (!Scene::Loading() && ActiveInHierarchy()) AwakePending();
}

// Takes one name per round: "a/b" looks for "a", then for "b" below it. Inactive children count,
// destroyed ones do not. Among children of equal name only the first is followed, with no way back
// to the second. An empty path returns this object.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : cur->m_children) {
            if (c->m_name == part && !c->IsDestroyed()) {
                next = c.get();
                break;
            }
        }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

// Destroyed siblings count until they are freed.
int SceneObject::SiblingIndex() const {
    const auto& list = m_parent ? m_parent->m_children : Scene::Roots();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void SceneObject::SetAsLastSibling() {
    auto& list = m_parent ? m_parent->m_children : Scene::MutableRoots();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end() || it + 1 == list.end()) return;
    // Shifts the later siblings down one and keeps their order: moving A in [A, B, C] gives [B, C,
    // A].
    std::rotate(it, it + 1, list.end());
    Redraw::Mark();
}

std::string SceneObject::Path() const { return m_parent ? m_parent->Path() + "/" + m_name : m_name; }

Vec3 SceneObject::Position() const {
    const Affine m = WorldAffine(this);
    return {m.tx, m.ty, m.tz};
}

void SceneObject::SetPosition(Vec3 world) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(world) : world);
}

Vec3 SceneObject::TransformPoint(Vec3 local) const { return Apply(WorldAffine(this), local); }

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const { return ApplyInverse(WorldAffine(this), world); }

// Takes the lengths of the matrix columns, so the result is never negative: a mirrored scale of -2
// reports 2.
Vec2 SceneObject::WorldScale() const {
    const Affine m = WorldAffine(this);
    return {std::sqrt(m.a * m.a + m.c * m.c), std::sqrt(m.b * m.b + m.d * m.d)};
}

// A plain sum of angles, not wrapped: 200 under 200 gives 400.
float SceneObject::WorldRotationZ() const {
    float z = 0;
    for (const SceneObject* o = this; o; o = o->m_parent) z += o->m_localEuler.z;
    return z;
}

// Bounds the four transformed corners. A 100 by 50 object turned by 90 degrees about z gives a
// rectangle 50 wide and 100 high.
Rect SceneObject::WorldRect() const {
    const Affine m = WorldAffine(this);
    const float hw = m_size.x / 2, hh = m_size.y / 2;
    const Vec3 corners[4] = {Apply(m, {-hw, -hh, 0}), Apply(m, {hw, -hh, 0}), Apply(m, {hw, hh, 0}),
                             Apply(m, {-hw, hh, 0})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The copy is outside the scene, without a parent, and the keep flag is not carried over.
// Components are stored directly rather than through Attach, which could awake them before the
// copy is complete.
std::unique_ptr<SceneObject> SceneObject::CloneTree() const {
    std::unique_ptr<SceneObject> copy(new SceneObject(m_name));
    copy->m_active = m_active;
    copy->m_localPosition = m_localPosition;
    copy->m_localEuler = m_localEuler;
    copy->m_localScale = m_localScale;
    copy->m_size = m_size;
    for (const auto& c : m_components) {
        auto cc = c->Clone();
        cc->m_owner = copy.get();
        copy->m_components.push_back(std::move(cc));
    }
    for (const auto& child : m_children) {
        if (child->IsDestroyed()) continue;
        auto cc = child->CloneTree();
        cc->m_parent = copy.get();
        copy->m_children.push_back(std::move(cc));
    }
    return copy;
}

SceneObject* SceneObject::Instantiate(const SceneObject& original, SceneObject* parent) {
    const Vec3 world = original.Position();
    std::unique_ptr<SceneObject> copy = original.CloneTree();
    SceneObject* raw = copy.get();
    // The copy becomes a root first: SetPosition then takes the world position as local, and
    // SetParent finds the copy in a list it can detach it from.
    Scene::MutableRoots().push_back(std::move(copy));
    Redraw::Mark();
    raw->SetPosition(world);
    if (parent) raw->SetParent(parent, true);
    if (!Scene::Loading()) raw->AwakePending();
    return raw;
}

// Routines stop here rather than at the freeing, so none resumes later in the same frame.
void SceneObject::MarkSubtreeDestroyed() {
    MarkDestroyed();
    for (auto& c : m_components) {
        c->StopAllRoutines();
        c->MarkDestroyed();
    }
    for (auto& child : m_children) child->MarkSubtreeDestroyed();
}

void SceneObject::Destroy(SceneObject* object) {
    // Tests the queued flag, not the destroyed mark, which a child also gets from its parent. A
    // second entry for the same object would make FlushDestroyed use it after freeing it.
    if (!object || object->m_destroyQueued) return;
    object->m_destroyQueued = true;
    Redraw::Mark();
    object->MarkSubtreeDestroyed();
    Scene::QueueDestroy(object);
}

}  // namespace engine
