// A short message shown over whatever is on screen for a few seconds, faded in and out.
// Messages that come while one is shown wait their turn. It never takes a tap: the screen
// beneath keeps its input.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;
class SceneObject;
class Text;

class Toast : public ComponentOf<Toast> {
public:
    // Scene data: the object shown while a message is (hidden otherwise), the label that
    // holds the message, and the timing in real seconds.
    SceneObject* body = nullptr;
    Text* label = nullptr;
    float showSeconds = 4.f;
    float fadeSeconds = 0.3f;

    void Show(std::string message);
    // The message on screen, or empty.
    [[nodiscard]] const std::string& Current() const noexcept { return m_current; }
    [[nodiscard]] size_t Waiting() const noexcept { return m_waiting.size(); }

    void Awake() override;
    void Update() override;

private:
    // Finds the graphics once the scene data is set.
    void Prepare();
    void Next();
    void SetOpacity(float opacity);

    std::deque<std::string> m_waiting;
    std::string m_current;
    float m_elapsed = 0;
    bool m_prepared = false;
    // Each graphic beneath the body with the opacity the scene data gave it.
    std::vector<std::pair<Graphic*, float>> m_graphics;
};

}  // namespace engine
