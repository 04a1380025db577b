// Calls a list of registered objects once per frame, in registration order.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "framework/IUpdate.h"
#include "framework/XManager.h"

namespace Corvane {

class XUpdateManager : public engine::ComponentOf<XUpdateManager, XManager> {
public:
    void Init() override { m_updates.clear(); }
    // Appends unless the object is already registered.
    void AddUpdate(IUpdate* update);
    void RemoveUpdate(IUpdate* update);
    // One pass over a snapshot: objects added now are first called next frame, objects
    // removed now are still called in this one. Nothing is caught.
    void Update() override;

private:
    std::vector<IUpdate*> m_updates;
    std::vector<IUpdate*> m_snapshot;
};

}  // namespace Corvane
