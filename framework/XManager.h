// Base of the long-lived service components, one per class, registered with the facade
// under the simple class name. Init runs when the component awakes, that is inside its
// registration.
#pragma once

#include "engine/scene/Component.h"
#include "framework/XObject.h"

namespace Corvane {

class XManager : public engine::Component, public XObject {
public:
    virtual void Init() {}
    void Awake() override { Init(); }
};

}  // namespace Corvane
