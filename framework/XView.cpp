#include "framework/XView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "framework/ObjectExtension.h"

namespace Corvane {

void XView::Awake() {
    if (!m_isInit) Init();
}

void XView::Init() {
    ObjectExtension::Assert(!m_isInit, "Init has cal");
    m_isInit = true;
}

void XView::OnEnter(XContext* /*context*/) {
    // Initialised before the object is shown, so the awakening that showing causes finds
    // the view ready and does nothing.
    if (!m_isInit) Init();
    ++m_enterCount;
    Owner()->SetActive(true);
}

void XView::OnExit(XContext* /*context*/) {
    StopAllRoutines();
    StartRoutine(CrontabClose());
}

void XView::OnPause(XContext* /*context*/) {}

void XView::OnResume(XContext* /*context*/) {}

bool XView::OnBackPressed() { return engine::Input::PressCancel(Owner()); }

engine::Routine XView::CrontabClose() {
    const int entry = m_enterCount;
    co_await engine::WaitForSeconds(m_exitDelta);
    if (entry == m_enterCount) Owner()->SetActive(false);
}

}  // namespace Corvane
