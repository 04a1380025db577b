// Scene data of the start screen.
#pragma once

#include "engine/scene/SceneObject.h"

class XStartPanel;

// Builds "StartPanel" under the canvas, hidden, and returns its view.
XStartPanel* BuildStartPanel(engine::SceneObject* canvas);
