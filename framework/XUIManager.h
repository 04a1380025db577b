// The UI manager: finds the canvas and the input event object, turns screen names into
// views (materialising each at most once) and forwards the stack operations. It also
// switches all pointer input of the interface off and on.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "framework/XContext.h"
#include "framework/XManager.h"
#include "framework/XUIContext.h"

namespace Corvane {

class XUIInfo;
class XView;

class XUIManager : public engine::ComponentOf<XUIManager, XManager> {
public:
    void Init() override;

    void Push(const std::string& viewName);
    void Push(std::shared_ptr<XContext> content);
    void PopAndPush(const std::string& viewName);
    void PopAndPush(std::shared_ptr<XContext> content);
    void Pop();
    [[nodiscard]] bool IsOpen(const std::string& viewName) const;

    void OpenRaycast();
    void CloseRaycast();

    // The screen on top owns input: only its buttons take taps and keys. The others stay
    // shown (covered, or closing for their exit delay) but catch taps without acting on them.
    void GiveInputTo(const XView* owner);
    // True when `view` is the screen on top of the stack.
    [[nodiscard]] bool OwnsInput(const XView* view) const;
    // One step back, asked of the screen on top (see XView::OnBackPressed); false when there
    // is none or it has nowhere to go back to.
    bool Back();

    // Null (logged) for an unregistered name or a screen without a view component.
    XView* GetView(const std::string& viewName);
    XView* GetView(XUIInfo* uiPath);

    // Null when Init found no canvas.
    [[nodiscard]] XUIContext* UIContext() const noexcept { return m_uiContext.get(); }
    [[nodiscard]] engine::SceneObject* Root() const noexcept { return m_root.Get(); }

private:
    // Without a canvas the manager has no cache and no stack; every call then reports it.
    bool Ready() const;

    engine::Ref<engine::SceneObject> m_root;
    std::shared_ptr<std::map<std::string, engine::Ref<XView>>> m_viewMap;
    std::shared_ptr<XUIContext> m_uiContext;
    engine::Ref<engine::SceneObject> m_eventSystem;
};

}  // namespace Corvane
