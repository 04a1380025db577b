// One registered screen (name, template path, scene object) and the process-wide registry
// of them, keyed by name. The first registration of a name stays; later ones are dropped.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"

namespace Corvane {

class XUIInfo {
public:
    // From a template path: named after the text behind the last "/".
    explicit XUIInfo(std::string path);
    // From a screen that already exists in the scene: named after the object.
    explicit XUIInfo(engine::SceneObject* ui);

    // Empty for a screen registered from a scene object.
    [[nodiscard]] const std::optional<std::string>& Path() const noexcept { return m_path; }
    [[nodiscard]] const std::string& Name() const noexcept { return m_name; }
    // Null until the template has been copied (or once the object is destroyed).
    [[nodiscard]] engine::SceneObject* UIObject() const noexcept { return m_uiObject.Get(); }
    void SetUIObject(engine::SceneObject* ui) { m_uiObject = ui; }

    // Loads the template at Path and makes UIObject a fresh copy of it, without a parent.
    void Load();
    [[nodiscard]] std::string ToString() const;

    static void RegisterInfo(engine::SceneObject* ui);
    static void RegisterInfo(const std::string& uiPath);
    // Null when the name is not registered. Never logs.
    [[nodiscard]] static XUIInfo* GetUIInfo(const std::string& name);
    // Forgets every registration (tests; the game never clears the registry).
    static void Clear();

private:
    static std::map<std::string, std::unique_ptr<XUIInfo>>& InfoMap();

    std::optional<std::string> m_path;
    std::string m_name;
    engine::Ref<engine::SceneObject> m_uiObject;
};

}  // namespace Corvane
