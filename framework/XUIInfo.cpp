/*
 * Builds screen records and keeps them in a name-to-record map held in the current engine's
 * context. A record made from a path has no scene object until Load copies the template; one made
 * from a scene object has no path and so fails Load's first assertion. Both RegisterInfo overloads
 * build the record first, because its name is the key they check.
 */
#include "framework/XUIInfo.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/runtime/Resources.h"
#include "framework/ObjectExtension.h"
#include "framework/XLog.h"

namespace Corvane {

XUIInfo::XUIInfo(std::string path) {
    // "UI/Main/Shop" has its last slash at 7, so the name is "Shop"; a path without a slash is its
    // own name, and one ending in a slash gives an empty name.
    const size_t slash = path.rfind('/');
    m_name = slash == std::string::npos ? path : path.substr(slash + 1);
    m_path = std::move(path);
}

XUIInfo::XUIInfo(engine::SceneObject* ui) : m_uiObject(ui) {
    if (ui == nullptr) throw engine::NullReferenceError("Register UIInfo Error. The screen object is null.");
    m_name = ui->Name();
}

// Each call makes another copy, and m_uiObject then refers to the newest.
void XUIInfo::Load() {
    ObjectExtension::Assert(m_path.has_value(), "Load UIObject Error. Because the Path == null");
    engine::SceneObject* tmpl = engine::Resources::LoadTemplate(*m_path);
    ObjectExtension::Assert(tmpl != nullptr, "Load UIInfo Error. Because the {0} view path {1} no exists.",
                            {m_name, *m_path});
    m_uiObject = engine::SceneObject::Instantiate(*tmpl);
}

std::string XUIInfo::ToString() const {
    const engine::Value values[] = {m_path.value_or(""), m_name};
    return engine::Format("Path : {0} Name : {1}", values);
}

namespace {

struct Registry {
    std::map<std::string, std::unique_ptr<XUIInfo>> infos;
};

}  // namespace

std::map<std::string, std::unique_ptr<XUIInfo>>& XUIInfo::InfoMap() {
    return engine::Engine::Current().Context().Get<Registry>().infos;
}

void XUIInfo::RegisterInfo(engine::SceneObject* ui) {
    auto info = std::make_unique<XUIInfo>(ui);
    if (InfoMap().contains(info->Name())) {
        XLog::Error("Register UIInfo Error. Because the {0} name has exist.", {info->Name()});
        return;
    }
    const std::string name = info->Name();
    InfoMap().emplace(name, std::move(info));
}

void XUIInfo::RegisterInfo(const std::string& uiPath) {
    auto info = std::make_unique<XUIInfo>(uiPath);
    if (InfoMap().contains(info->Name())) {
        XLog::Error("Register UI Info Failed. because the {0} name has exist.", {info->Name()});
        return;
    }
    const std::string name = info->Name();
    InfoMap().emplace(name, std::move(info));
}

// The registry keeps ownership. The pointer stays valid while other screens are registered, until
// Clear destroys the record.
XUIInfo* XUIInfo::GetUIInfo(const std::string& name) {
    auto it = InfoMap().find(name);
    return it == InfoMap().end() ? nullptr : it->second.get();
}

void XUIInfo::Clear() { InfoMap().clear(); }

}  // namespace Corvane
