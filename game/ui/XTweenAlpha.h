// An endless pulse of a graphic's opacity: one fade out over m_timeDelth seconds of game
// time, one fade in, and so on.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Widgets.h"

class XTweenAlpha : public engine::ComponentOf<XTweenAlpha> {
public:
    // Scene data. Without a graphic, the one on this object fades.
    engine::Graphic* m_eventObject = nullptr;
    float m_timeDelth = 1;
    bool m_initDirection = true;  // true: the first fade goes from opaque to clear

    void Start() override;
    // Runs for as long as the object lives; started once, on the first start.
    engine::Routine CrontabTween();
};
