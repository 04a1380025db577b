// The scene and its frame loop. One scene per process.
//
// A frame (Tick): advance the clock; Start every active component not yet started;
// Update every active component; resume the routines whose wait is over; free the
// objects destroyed during the frame. The backend draws after Tick and calls RunGUI.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

class Scene {
public:
    [[nodiscard]] static const std::vector<std::unique_ptr<SceneObject>>& Roots() noexcept;

    static void Tick(double seconds);
    // Immediate-mode GUI pass: OnGUI of every active component.
    static void RunGUI();

    // The application's notifications, forwarded to every active component.
    static void NotifyFocus(bool hasFocus);
    static void NotifyPause(bool paused);
    static void NotifyQuit();

    // While a scene is being built, awakening waits until EndLoad, as when a scene file loads.
    static void BeginLoad() noexcept;
    static void EndLoad();
    [[nodiscard]] static bool Loading() noexcept;

    // Destroys every root not kept across loads (a scene load).
    static void UnloadScene();
    // Destroys everything, kept objects included, stops every routine and resets the
    // clock (tests, shutdown).
    static void Clear();
    // Frees the objects destroyed so far (end of frame).
    static void FlushDestroyed();

    // Calls f for every component of every object active in the hierarchy, in tree order.
    static void ForEachActive(const std::function<void(Component&)>& f);

    // What a room above the scene keeps beside it follows the scene through hooks, each added
    // once by that room: clear hooks run in Clear (the pointer's press and the focus go with
    // the objects they point to), pause hooks in NotifyPause(true) before the components hear
    // of it (what is unsaved goes while the process surely still runs).
    using Hook = void (*)();
    static void AddClearHook(Hook hook);
    static void AddPauseHook(Hook hook);

private:
    friend class SceneObject;
    static std::vector<std::unique_ptr<SceneObject>>& MutableRoots() noexcept;
    static void QueueDestroy(SceneObject* object);
};

}  // namespace engine
