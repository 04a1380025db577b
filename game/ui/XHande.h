// The pointing hand of the tutorial: shown at a world position with its animation playing,
// or hidden with the animation stopped.
#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class XHande : public engine::ComponentOf<XHande> {
public:
    // Scene data. Without one, the animation on this object plays.
    engine::Animation* m_animation = nullptr;

    void Open(engine::Vec3 position);
    void Stop();

private:
    engine::Animation* HandAnimation();
};
