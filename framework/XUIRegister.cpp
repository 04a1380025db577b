/*
 * On Awake, deactivates the owner of each non-null view in m_views, then registers that object
 * under its name.
 */
#include "framework/XUIRegister.h"

#include "engine/scene/SceneObject.h"
#include "framework/XUIInfo.h"
#include "framework/XView.h"

namespace Corvane {

void XUIRegister::Awake() {
    for (XView* view : m_views) {
        if (view == nullptr) continue;
        view->Owner()->SetActive(false);
        XUIInfo::RegisterInfo(view->Owner());
    }
}

}  // namespace Corvane
