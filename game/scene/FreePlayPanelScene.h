// Scene data of the free-play screen.
#pragma once

#include "engine/scene/SceneObject.h"

class XFreePlayPanel;

// Builds "FreePlayPanel" under the canvas, hidden, and returns its view.
XFreePlayPanel* BuildFreePlayPanel(engine::SceneObject* canvas);
