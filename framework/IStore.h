// Adapter to an in-app store; it has no operations yet.
#pragma once

namespace Corvane {

class IStore {
public:
    virtual ~IStore() = default;
};

}  // namespace Corvane
