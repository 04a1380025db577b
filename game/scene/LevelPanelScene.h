// Scene data of the level screen.
#pragma once

#include "engine/scene/SceneObject.h"

class XLevelPanel;

// Builds "LevelPanel" under the canvas, hidden, and returns its view.
XLevelPanel* BuildLevelPanel(engine::SceneObject* canvas);
