// Autoplay: plays a first run as a player would, through real pointer input. It taps the
// tutorial through when its tips ask, then clears levels by tapping the solver's answer
// cell by cell, waits for the stars and taps "next" (after the last level, at the ending,
// "restart"). One line per level on standard output:
//   level L steps S best B stars K
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class SceneObject;
}

class Autoplayer : public engine::ComponentOf<Autoplayer> {
public:
    int levels = 3;
    // Called with a screen's name the first time autoplay passes through it.
    std::function<void(const std::string& name)> screenshot;
    // Also visits the settings and start screens at the end (for their screenshots).
    bool tour = false;

    void Start() override { StartRoutine(Play()); }
    [[nodiscard]] int Cleared() const noexcept { return m_cleared; }
    // Ends the run when nothing has progressed for this long (game seconds).
    float stallLimit = 120;
    void Update() override;
    // Called when the run stalls and is given up: the process then exits with 1.
    std::function<void()> gaveUp;

private:
    engine::Routine Play();
    void Shot(const std::string& name);
    // Taps the centre of an object, as a finger would.
    static void Tap(const engine::SceneObject* object);
    // A point of `object` not covered by anything else that takes taps.
    static bool FreePoint(const engine::SceneObject* object, engine::Vec2& out);

    void Progress() noexcept;
    int m_cleared = 0;
    double m_lastProgress = 0;
    std::vector<std::string> m_shots;
};
