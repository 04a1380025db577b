/*
 * Connects screen names to live views and passes stack changes on to XUIContext. A name goes
 * through the XUIInfo registry to a scene object and from there to its XView, which is cached by
 * name. XUIContext calls back into GetView for its lookups and into GiveInputTo after a change, so
 * the two objects depend on each other. Init has to find the canvas first, since the cache and the
 * stack are created only then.
 */
#include "framework/XUIManager.h"

#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"
#include "framework/ObjectExtension.h"
#include "framework/XLog.h"
#include "framework/XUIInfo.h"
#include "framework/XView.h"

namespace Corvane {

void XUIManager::Init() {
    XLog::Info("UI Manager Init.");
    m_eventSystem = engine::SceneObject::Find("EventSystem");
    engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
    if (canvas == nullptr) {
        XLog::Error("Canvas not find!");
        // Leaves m_uiContext null, which is the state Ready reports.
        return;
    }
    m_root = canvas;
    m_viewMap = std::make_shared<std::map<std::string, engine::Ref<XView>>>();
    m_uiContext = std::make_shared<XUIContext>();
    m_uiContext->Init(this);
    // Escape, a phone's Back and a page's history all come here through the engine.
    engine::Input::SetBackHandler([self = engine::Ref<XUIManager>(this)] {
        // The handler holds a Ref, not a bare pointer, because the engine may still call it after
        // the manager is destroyed; Back is then answered with false.
        XUIManager* manager = self.Get();
        return manager != nullptr && manager->Back();
    });
}

bool XUIManager::Ready() const {
    if (m_uiContext) return true;
    XLog::Error("Canvas not find!");
    return false;
}

void XUIManager::Push(const std::string& viewName) { Push(XContext::Create(viewName)); }

void XUIManager::Push(std::shared_ptr<XContext> content) {
    if (Ready()) m_uiContext->Push(std::move(content));
}

void XUIManager::PopAndPush(const std::string& viewName) { PopAndPush(XContext::Create(viewName)); }

void XUIManager::PopAndPush(std::shared_ptr<XContext> content) {
    if (Ready()) m_uiContext->PopAndPush(std::move(content));
}

void XUIManager::Pop() {
    if (Ready()) m_uiContext->Pop();
}

bool XUIManager::IsOpen(const std::string& viewName) const {
    // Tests the stack directly instead of through Ready, so asking without a canvas logs nothing.
    return m_uiContext && m_uiContext->IsOpen(viewName);
}

void XUIManager::OpenRaycast() {
    if (auto* es = m_eventSystem.Get()) es->SetActive(true);
}

void XUIManager::CloseRaycast() {
    if (auto* es = m_eventSystem.Get()) es->SetActive(false);
}

void XUIManager::GiveInputTo(const XView* owner) {
    if (!m_viewMap) return;
    for (auto& [name, ref] : *m_viewMap) {
        XView* view = ref.Get();
        if (view == nullptr) continue;
        auto* group = view->Owner()->GetComponent<engine::InputGroup>();
        // The group is added on first need, so a screen does not have to bring its own.
        if (group == nullptr) group = view->Owner()->AddComponent<engine::InputGroup>();
        // A null owner matches no live view and so turns all of them off.
        group->interactable = view == owner;
    }
}

bool XUIManager::OwnsInput(const XView* view) const {
    const XContext* top = m_uiContext ? m_uiContext->Top() : nullptr;
    if (top == nullptr || view == nullptr || !m_viewMap) return false;
    // Reads the cache rather than calling GetView, so a mere question cannot load a screen.
    const auto it = m_viewMap->find(top->Name());
    return it != m_viewMap->end() && it->second.Get() == view;
}

bool XUIManager::Back() {
    const XContext* top = m_uiContext ? m_uiContext->Top() : nullptr;
    if (top == nullptr || !m_viewMap) return false;
    const auto it = m_viewMap->find(top->Name());
    XView* view = it != m_viewMap->end() ? it->second.Get() : nullptr;
    return view != nullptr && view->OnBackPressed();
}

XView* XUIManager::GetView(const std::string& viewName) {
    XUIInfo* info = XUIInfo::GetUIInfo(viewName);
    if (info == nullptr) {
        XLog::Error("Get View Failed. because the {0} not exist info.", {viewName});
        return nullptr;
    }
    return GetView(info);
}

XView* XUIManager::GetView(XUIInfo* uiPath) {
    if (!Ready()) return nullptr;
    auto& views = *m_viewMap;
    // An entry whose view has been destroyed fails the second test and falls through, to be
    // replaced below.
    if (auto it = views.find(uiPath->Name()); it != views.end() && it->second) return it->second.Get();
    if (uiPath->UIObject() == nullptr) uiPath->Load();
    engine::SceneObject* ui = uiPath->UIObject();
    ObjectExtension::Assert(ui != nullptr, "UIPath.UIObject == null");
    // A fresh copy from Load has no parent and goes under the canvas; a screen already placed
    // under some object in the scene stays there.
    if (ui->Parent() == nullptr) ui->SetParent(m_root.Get(), false);
    ui->SetName(uiPath->Name());
    XView* view = ui->GetComponent<XView>();
    if (view == nullptr) {
        XLog::Error("Instance View Failed. because the {0} view no XView Component.", {uiPath->Name()});
        return nullptr;
    }
    // Assigned by index rather than emplaced, because emplace would keep a stale entry of the same
    // name.
    views[uiPath->Name()] = view;
    return view;
}

}  // namespace Corvane
