// Pins an object to the world position it had when it first started, while its parents
// move, scale their layout or animate.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class XObjectStatic : public engine::ComponentOf<XObjectStatic> {
public:
    void Start() override;
    void Update() override;

private:
    engine::Vec3 m_originPosition{};
};
