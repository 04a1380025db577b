// A node of the scene tree: name, active flag, parent and ordered children (sibling
// order is drawing order), a transform, a rectangle size for UI objects and its
// components. Objects are owned by their parent, roots by the Scene.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Redraw.h"

namespace engine {

class SceneObject final : public Object {
public:
    // Creates an active object under `parent` (a root when null).
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    // The first object with that name that is active in the hierarchy, depth first.
    [[nodiscard]] static SceneObject* Find(std::string_view name);
    // A deep copy of `original` with copies of its components, placed at the original's
    // world position, as a root; it awakes once the whole copy is made.
    static SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    // Marks the object and its descendants destroyed at once; frees them at the end of
    // the frame, so that a walk of the tree is never broken.
    static void Destroy(SceneObject* object);

    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    [[nodiscard]] std::string Name() const override { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // Active state.
    [[nodiscard]] bool ActiveSelf() const noexcept { return m_active; }
    [[nodiscard]] bool ActiveInHierarchy() const noexcept;
    void SetActive(bool active);

    // Hierarchy.
    [[nodiscard]] SceneObject* Parent() const noexcept { return m_parent; }
    // Moves under `parent` (root when null). With worldPositionStays the world position is
    // kept, else the local placement.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    [[nodiscard]] size_t ChildCount() const noexcept { return m_children.size(); }
    [[nodiscard]] SceneObject* Child(size_t i) const { return m_children.at(i).get(); }
    [[nodiscard]] SceneObject* FindChild(std::string_view path) const;  // "a/b/c"
    [[nodiscard]] int SiblingIndex() const;
    void SetAsLastSibling();
    [[nodiscard]] std::string Path() const;  // "Canvas/GamePanel/Board"

    // Kept across scene loads.
    void DontDestroyOnLoad() noexcept { m_keep = true; }
    [[nodiscard]] bool KeptAcrossLoads() const noexcept { return m_keep; }

    // Transform: local position relative to the parent's centre, y upwards; Euler angles in
    // degrees; scale. A rotation about y draws as a horizontal squeeze.
    [[nodiscard]] Vec3 LocalPosition() const noexcept { return m_localPosition; }
    void SetLocalPosition(Vec3 p) noexcept { Change(m_localPosition, p); }
    [[nodiscard]] Vec3 LocalEulerAngles() const noexcept { return m_localEuler; }
    void SetLocalEulerAngles(Vec3 e) noexcept { Change(m_localEuler, e); }
    [[nodiscard]] Vec3 LocalScale() const noexcept { return m_localScale; }
    void SetLocalScale(Vec3 s) noexcept { Change(m_localScale, s); }
    [[nodiscard]] Vec3 Position() const;  // world
    void SetPosition(Vec3 world);
    [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;
    // The world scale along x and y, rotations included (cos of the x and y angles).
    [[nodiscard]] Vec2 WorldScale() const;
    [[nodiscard]] float WorldRotationZ() const;

    // Rectangle size of a UI object (width, height), centred on its position.
    [[nodiscard]] Vec2 Size() const noexcept { return m_size; }
    void SetSize(Vec2 s) noexcept { Change(m_size, s); }
    // The axis-aligned world rectangle of the object's size.
    [[nodiscard]] Rect WorldRect() const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // The object itself first, then its descendants depth first.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : m_children) {
            if (!includeInactive && !child->m_active) continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        if (includeInactive || ActiveInHierarchy()) CollectInChildren(out, includeInactive);
        return out;
    }
    [[nodiscard]] size_t ComponentCount() const noexcept { return m_components.size(); }
    [[nodiscard]] Component* ComponentAt(size_t i) const { return m_components.at(i).get(); }

private:
    friend class Scene;
    explicit SceneObject(std::string name) : m_name(std::move(name)) {}
    void Attach(std::unique_ptr<Component> c);
    // Sets a field the screen shows; a new value marks the frame.
    template <class T>
    static void Change(T& field, const T& value) noexcept {
        if (field == value) return;
        field = value;
        Redraw::Mark();
    }
    void AwakePending();  // awakes components of this subtree that are active and not awoken
    void MarkSubtreeDestroyed();
    std::unique_ptr<SceneObject> DetachFromParent();
    std::unique_ptr<SceneObject> CloneTree() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const auto& child : m_children) {
            if (includeInactive || child->m_active) child->CollectInChildren(out, includeInactive);
        }
    }

    std::string m_name;
    bool m_active = true;
    bool m_keep = false;
    bool m_destroyQueued = false;
    SceneObject* m_parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Vec3 m_localPosition{};
    Vec3 m_localEuler{};
    Vec3 m_localScale = Vec3::One();
    Vec2 m_size{100, 100};
};

}  // namespace engine
