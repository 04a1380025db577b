// Keeps this object's rectangle the size of another one plus margins, every frame. Only
// the size follows; position and anchoring stay as authored.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class XAutoAdaptation : public engine::ComponentOf<XAutoAdaptation> {
public:
    // Scene data.
    engine::SceneObject* m_target = nullptr;
    float m_paddingLeft = 0, m_paddingRight = 0, m_paddingTop = 0, m_paddingBottom = 0;

    void Update() override;
};
