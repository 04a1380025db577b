#pragma once

namespace Corvane {

// An object called once per frame by XUpdateManager.
class IUpdate {
public:
    virtual ~IUpdate() = default;
    virtual void OnUpdate() = 0;
};

}  // namespace Corvane
