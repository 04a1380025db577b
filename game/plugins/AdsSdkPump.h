// The stand-in ads SDK finishes its loads on its own, as a real one does over the network:
// this component, on the managers' host object, delivers them once per frame.
#pragma once

#include "engine/scene/Component.h"

class AdsSdkPump : public engine::ComponentOf<AdsSdkPump> {
public:
    void Update() override;
};
