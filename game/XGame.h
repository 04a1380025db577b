// Static accessors through which every part of the game reaches the facade and what it
// holds. The first use of any of them creates the facade.
//
// The manager accessors are templates defaulting to the manager's class, so a caller pays
// only for the manager headers it includes itself.
#pragma once

#include "framework/XController.h"
#include "game/XGameFacade.h"

namespace Corvane {
class XUIManager;
class XPluginSDK;
class XStorageManager;
class XIl8NManager;
}  // namespace Corvane

class XGame {
public:
    [[nodiscard]] static XGameFacade* Facade() { return XGameFacade::Instance(); }
    [[nodiscard]] static Corvane::XController* Controller() { return XGameFacade::Instance()->Controller(); }
    // Registers the four managers, in start-up order.
    static void InitManager();

    template <class M = Corvane::XUIManager>
    [[nodiscard]] static M* UIManager() {
        return XGameFacade::Instance()->GetManager<M>();
    }
    template <class M = Corvane::XPluginSDK>
    [[nodiscard]] static M* PluginsSDK() {
        return XGameFacade::Instance()->GetManager<M>();
    }
    template <class M = Corvane::XStorageManager>
    [[nodiscard]] static M* StorageManager() {
        return XGameFacade::Instance()->GetManager<M>();
    }
    template <class M = Corvane::XIl8NManager>
    [[nodiscard]] static M* Il18Manager() {
        return XGameFacade::Instance()->GetManager<M>();
    }
    template <class T>
    [[nodiscard]] static T* GetModel() {
        return Controller()->GetModel<T>();
    }
};
