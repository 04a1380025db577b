// The framework's facade: owns the controller and the registry of managers, which all sit
// on the scene object "GameManager", kept across scene loads.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "framework/ClassName.h"
#include "framework/XController.h"
#include "framework/XManager.h"

namespace Corvane {

class XFacade {
public:
    virtual ~XFacade() = default;
    // Creates whichever of controller and registry is missing.
    virtual void InitFramework();
    // Raises NotImplementedError: only a concrete facade can start the program.
    virtual void StartUp();

    [[nodiscard]] XController* Controller() const noexcept { return m_controller.get(); }
    // The host of the managers, created (again, if it was destroyed) on first read.
    [[nodiscard]] engine::SceneObject* GameManager();

    // The registered manager of type T, created and registered if absent. Its Init runs
    // inside the creation, before it enters the registry.
    template <class T>
    T* RegisterManager() {
        if (T* found = GetManager<T>()) return found;
        T* manager = GameManager()->AddComponent<T>();
        Registry()[SimpleClassName<T>()] = engine::Ref<XManager>(manager);
        return manager;
    }

    // The registered manager of type T, or null. Neither logs nor creates.
    template <class T>
    [[nodiscard]] T* GetManager() const {
        if (!m_managerMap) return nullptr;
        auto it = m_managerMap->find(SimpleClassName<T>());
        if (it == m_managerMap->end()) return nullptr;
        return dynamic_cast<T*>(it->second.Get());
    }

    // Forwards to the controller's GetModel (MissingKeyError for an unregistered model).
    template <class T>
    [[nodiscard]] T* GetModel() {
        if (!m_controller) {
            throw engine::NullReferenceError("The facade has no controller: InitFramework has not run.");
        }
        return m_controller->GetModel<T>();
    }

protected:
    std::unique_ptr<XController> m_controller;

private:
    std::map<std::string, engine::Ref<XManager>>& Registry();
    std::optional<std::map<std::string, engine::Ref<XManager>>> m_managerMap;
    engine::Ref<engine::SceneObject> m_gameManager;
};

}  // namespace Corvane
