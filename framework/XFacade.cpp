/*
 * Builds the controller and the manager registry on demand and keeps the managers' host object
 * alive across scene loads.
 */
#include "framework/XFacade.h"

#include "engine/core/Errors.h"

namespace Corvane {

void XFacade::InitFramework() {
    if (!m_controller) {
        m_controller = std::make_unique<XController>();
        m_controller->Init();
    }
    if (!m_managerMap) m_managerMap.emplace();
}

void XFacade::StartUp() { throw engine::NotImplementedError("Facade need to be implement."); }

engine::SceneObject* XFacade::GameManager() {
    if (!m_gameManager) {
        engine::SceneObject* host = engine::SceneObject::Create("GameManager");
        host->DontDestroyOnLoad();
        m_gameManager = engine::Ref<engine::SceneObject>(host);
    }
    return m_gameManager.Get();
}

// Creates the map when InitFramework has not run, so a manager can be registered before it.
std::map<std::string, engine::Ref<XManager>>& XFacade::Registry() {
    if (!m_managerMap) m_managerMap.emplace();
    return *m_managerMap;
}

}  // namespace Corvane
