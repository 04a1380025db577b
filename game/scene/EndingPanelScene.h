// Scene data of the ending, shown when the last level is cleared.
#pragma once

#include "engine/scene/SceneObject.h"

class XEndingPanel;

// Builds "EndingPanel" under the canvas, hidden, and returns its view.
XEndingPanel* BuildEndingPanel(engine::SceneObject* canvas);
