/*
 * Opens a screen by refreshing its backdrop, if it has one, and only then running the base entry.
 */
#include "game/ui/XViewBlur.h"

#include "engine/scene/SceneObject.h"

void XViewBlur::OnEnter(Corvane::XContext* context) {
    if (XUIFrostedGlass* glass = Glass()) glass->RefreshBackground();
    Corvane::XView::OnEnter(context);
}

XUIFrostedGlass* XViewBlur::Glass() {
    if (!m_glass) m_glass = Owner()->GetComponentInChildren<XUIFrostedGlass>(true);
    return m_glass.Get();
}
