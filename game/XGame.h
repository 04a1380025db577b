// Static accessors through which every part of the game reaches the facade and what it
// holds. The first use of any of them creates the facade.
#pragma once

#include "framework/XController.h"

class XGameFacade;

namespace Corvane {
class XUIManager;
class XPluginSDK;
class XStorageManager;
class XIl8NManager;
}  // namespace Corvane

class XGame {
public:
    [[nodiscard]] static XGameFacade* Facade();
    [[nodiscard]] static Corvane::XController* Controller();
    // Registers the four managers, in start-up order.
    static void InitManager();
    [[nodiscard]] static Corvane::XUIManager* UIManager();
    [[nodiscard]] static Corvane::XPluginSDK* PluginsSDK();
    [[nodiscard]] static Corvane::XStorageManager* StorageManager();
    [[nodiscard]] static Corvane::XIl8NManager* Il18Manager();
    template <class T>
    [[nodiscard]] static T* GetModel() {
        return Controller()->GetModel<T>();
    }
};
