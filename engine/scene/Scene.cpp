/*
 * Keeps the scene's roots and drives their components. A pass first copies pointers to the active
 * components into a flat list and then calls them, so callbacks may add to the tree or rearrange
 * it during the walk. Those pointers stay good because SceneObject::Destroy only queues; the
 * memory goes in FlushDestroyed, which Tick calls last. FlushDestroyed, UnloadScene and Clear free
 * objects at once, so they belong outside such a pass. The state lives in the current Engine's
 * context, while the hook lists are globals that Clear runs but does not empty.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/core/Callback.h"
#include "engine/core/Engine.h"
#include "engine/scene/Redraw.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

struct State {
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<SceneObject*> destroyQueue;
    std::vector<Component*> frameComponents;  // reused every frame: no allocation once warm
    int loading = 0;
};

State& S() {
    Engine& engine = Engine::Current();
    if (State* s = engine.Context().Find<State>()) return *s;
    // The objects' components refer to every other part of the engine and to the game's
    // state above it: they go first, while all of that is still there.
    engine.AtEnd([] { Scene::Clear(); });
    return engine.Context().Emplace<State>();
}

// Added during the static initialisation of the rooms above: constant-initialised, so in
// place before any of theirs runs.
struct Hooks {
    std::array<Scene::Hook, 4> list{};
    size_t count = 0;
    void Add(Scene::Hook hook) {
        if (count == list.size()) throw std::length_error("too many scene hooks");
        list[count++] = hook;
    }
    void Run() const {
        for (size_t i = 0; i < count; ++i) list[i]();
    }
};
constinit Hooks g_clearHooks;
constinit Hooks g_pauseHooks;

// Parents come before children, and an inactive or destroyed object cuts off its whole subtree. A
// disabled component is left out alone; its object's children are still visited.
void Collect(SceneObject* o, std::vector<Component*>& out) {
    if (!o->ActiveSelf() || o->IsDestroyed()) return;
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
        Component* c = o->ComponentAt(i);
        if (c->Enabled()) out.push_back(c);
    }
    for (size_t i = 0; i < o->ChildCount(); ++i) Collect(o->Child(i), out);
}

void CollectActive(std::vector<Component*>& out) {
    out.clear();
    for (size_t i = 0; i < S().roots.size(); ++i) Collect(S().roots[i].get(), out);
}

}  // namespace

const std::vector<std::unique_ptr<SceneObject>>& Scene::Roots() noexcept { return S().roots; }
std::vector<std::unique_ptr<SceneObject>>& Scene::MutableRoots() noexcept { return S().roots; }

// Components created by a callback are not in this frame's list, so their Start waits for the next
// Tick. Every due Start runs before the first Update, and the active check is repeated because an
// earlier callback may have switched a component off.
void Scene::Tick(double seconds) {
    Time::Advance(seconds);
    CollectActive(S().frameComponents);
    for (Component* c : S().frameComponents) {
        if (c->m_started || !c->m_awoken || !c->IsActiveAndEnabled()) continue;
        // Set before the call, so Start is entered only once even if it fails.
        c->m_started = true;
        GuardedCall("Start", c, [c] { c->Start(); });
    }
    for (Component* c : S().frameComponents) {
        if (!c->m_started || !c->IsActiveAndEnabled()) continue;
        GuardedCall("Update", c, [c] { c->Update(); });
    }
    RoutineRunner::Step();
    FlushDestroyed();
}

void Scene::RunGUI() {
    // Refills the same list that Tick walks, so this must not be called from inside a Tick
    // callback.
    CollectActive(S().frameComponents);
    for (Component* c : S().frameComponents) {
        if (!c->m_started || !c->IsActiveAndEnabled()) continue;
        GuardedCall("OnGUI", c, [c] { c->OnGUI(); });
    }
}

void Scene::NotifyFocus(bool hasFocus) {
    // A local list leaves frameComponents alone, so a notification raised during Tick does not
    // disturb its walk.
    std::vector<Component*> list;
    CollectActive(list);
    for (Component* c : list) {
        if (!c->IsActiveAndEnabled()) continue;
        GuardedCall("OnApplicationFocus", c, [c, hasFocus] { c->OnApplicationFocus(hasFocus); });
    }
}

void Scene::NotifyPause(bool paused) {
    if (paused) g_pauseHooks.Run();
    std::vector<Component*> list;
    CollectActive(list);
    for (Component* c : list) {
        if (!c->IsActiveAndEnabled()) continue;
        GuardedCall("OnApplicationPause", c, [c, paused] { c->OnApplicationPause(paused); });
    }
}

void Scene::NotifyQuit() {
    std::vector<Component*> list;
    CollectActive(list);
    for (Component* c : list) {
        if (!c->IsActiveAndEnabled()) continue;
        GuardedCall("OnApplicationQuit", c, [c] { c->OnApplicationQuit(); });
    }
}

void Scene::BeginLoad() noexcept { ++S().loading; }

void Scene::EndLoad() {
    // Loads nest: after two BeginLoad calls the first EndLoad goes from 2 to 1 and awakes nothing,
    // the second reaches 0 and does. An unmatched call is ignored. The index loop allows an Awake
    // to add roots.
    if (S().loading > 0 && --S().loading == 0) {
        for (size_t i = 0; i < S().roots.size(); ++i) S().roots[i]->AwakePending();
    }
}

bool Scene::Loading() noexcept { return S().loading > 0; }

void Scene::ForEachActive(const std::function<void(Component&)>& f) {
    std::vector<Component*> list;
    CollectActive(list);
    for (Component* c : list) {
        if (c->IsActiveAndEnabled()) f(*c);
    }
}

void Scene::AddClearHook(Hook hook) { g_clearHooks.Add(hook); }

void Scene::AddPauseHook(Hook hook) { g_pauseHooks.Add(hook); }

void Scene::QueueDestroy(SceneObject* object) { S().destroyQueue.push_back(object); }

void Scene::FlushDestroyed() {
    while (!S().destroyQueue.empty()) {
        std::vector<SceneObject*> queue;
        // Destructors run below may queue more objects; they land in the emptied member queue and
        // the outer loop takes them up. All tops are found before anything is freed, as the search
        // follows parent pointers. With A, its child B and an unrelated C queued, tops holds A and
        // C.
        queue.swap(S().destroyQueue);
        // Free only the topmost queued objects: freeing one frees its descendants.
        std::vector<SceneObject*> tops;
        for (SceneObject* o : queue) {
            bool ancestorQueued = false;
            for (SceneObject* p = o->Parent(); p && !ancestorQueued; p = p->Parent()) {
                ancestorQueued = std::find(queue.begin(), queue.end(), p) != queue.end();
            }
            if (!ancestorQueued) tops.push_back(o);
        }
        for (SceneObject* o : tops) o->DetachFromParent();  // the returned owner frees it
    }
}

void Scene::UnloadScene() {
    for (auto& root : S().roots) {
        // Only marks and queues, so the roots are not erased from under this loop. The keep flag
        // is read on roots alone: a kept child goes with its root.
        if (!root->KeptAcrossLoads()) SceneObject::Destroy(root.get());
    }
    FlushDestroyed();
}

void Scene::Clear() {
    // Routines go first, as their frames may refer to components. The queue holds raw pointers
    // into the tree, so it is emptied before the roots are freed.
    RoutineRunner::Clear();
    g_clearHooks.Run();
    S().destroyQueue.clear();
    S().roots.clear();
    S().loading = 0;
    Time::Reset();
    Redraw::Reset();
}

}  // namespace engine
