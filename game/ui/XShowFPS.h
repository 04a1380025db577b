// An on-screen frame-rate readout in the top left corner, refreshed at most every
// m_updateInterval seconds of real time.
#pragma once

#include <string>

#include "engine/scene/Component.h"

class XShowFPS : public engine::ComponentOf<XShowFPS> {
public:
    float m_updateInterval = 0.5f;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    // The rate with two decimals; empty before the first refresh.
    [[nodiscard]] const std::string& FrameFps() const noexcept { return m_frameFps; }

private:
    std::string m_frameFps;
    float m_lastInterval = 0;
    int m_frames = 0;
};
