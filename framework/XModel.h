#pragma once

#include "framework/XObject.h"

namespace Corvane {

// A model: one instance per class in the controller, initialised on registration.
class XModel : public XObject {
public:
    virtual void Init() {}
};

}  // namespace Corvane
