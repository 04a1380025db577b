#include "engine/ui/Toast.h"

#include <algorithm>

#include "engine/scene/Redraw.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

void CollectGraphics(SceneObject& o, std::vector<std::pair<Graphic*, float>>& out) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        if (auto* g = dynamic_cast<Graphic*>(o.ComponentAt(i))) {
            g->raycastTarget = false;  // a tap goes to the screen beneath
            out.emplace_back(g, g->color.a);
        }
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) CollectGraphics(*o.Child(i), out);
}

}  // namespace

void Toast::Awake() { Prepare(); }

void Toast::Prepare() {
    if (m_prepared || !body) return;
    m_prepared = true;
    CollectGraphics(*body, m_graphics);
    if (m_current.empty()) body->SetActive(false);
}

void Toast::Show(std::string message) {
    Prepare();
    m_waiting.push_back(std::move(message));
    if (m_current.empty()) Next();
}

void Toast::Next() {
    m_elapsed = 0;
    m_current.clear();
    if (!m_waiting.empty()) {
        m_current = std::move(m_waiting.front());
        m_waiting.pop_front();
    }
    if (label) label->text = m_current;
    SetOpacity(0);
    if (body) body->SetActive(!m_current.empty());
}

void Toast::Update() {
    if (m_current.empty()) return;
    // Its time is counted in frames: they are needed while it shows, also when it holds still.
    Redraw::KeepAwake();
    // Real time: a paused or slowed game does not keep a message up.
    m_elapsed += Time::UnscaledDeltaTime();
    if (m_elapsed >= showSeconds) {
        Next();
        return;
    }
    const float fade = std::max(fadeSeconds, 1e-3f);
    SetOpacity(std::clamp(std::min(m_elapsed, showSeconds - m_elapsed) / fade, 0.f, 1.f));
}

void Toast::SetOpacity(float opacity) {
    for (auto& [graphic, base] : m_graphics) graphic->color.a = base * opacity;
}

}  // namespace engine
