/*
 * Records the position once, then writes it back on every update.
 */
#include "game/ui/XObjectStatic.h"

#include "engine/scene/SceneObject.h"

void XObjectStatic::Start() { m_originPosition = Owner()->Position(); }

void XObjectStatic::Update() { Owner()->SetPosition(m_originPosition); }
