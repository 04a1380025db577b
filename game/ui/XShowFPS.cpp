/*
 * Counts frames and, once the interval has passed, turns the count into a rate that is kept as
 * text for drawing.
 */
#include "game/ui/XShowFPS.h"

#include <fmt/format.h>

#include "engine/runtime/Screen.h"
#include "engine/scene/Time.h"
#include "engine/ui/Gui.h"

void XShowFPS::Start() {
    m_lastInterval = static_cast<float>(engine::Time::RealTimeSinceStartup());
    m_frames = 0;
}

void XShowFPS::Update() {
    ++m_frames;
    const auto now = static_cast<float>(engine::Time::RealTimeSinceStartup());
    if (now > m_lastInterval + m_updateInterval) {
        // Divides by the time that really passed, not by the nominal interval, so a late refresh
        // stays correct: 30 frames in 0.6 s give 50.00.
        const float rate = static_cast<float>(m_frames) / (now - m_lastInterval);
        m_frameFps = fmt::format("{:.2f}", rate);
        m_frames = 0;
        m_lastInterval = now;
    }
}

void XShowFPS::OnGUI() {
    engine::Gui::DrawLabel(engine::Rect{0, 0, static_cast<float>(engine::Screen::Width()),
                                        static_cast<float>(engine::Screen::Height())},
                           "FPS : " + m_frameFps, engine::Color{1, 0, 0, 1}, 40);
}
