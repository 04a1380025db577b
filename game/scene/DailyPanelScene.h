// Scene data of the daily puzzle's screen.
#pragma once

#include "engine/scene/SceneObject.h"

class XDailyPanel;

// Builds "DailyPanel" under the canvas, hidden, and returns its view.
XDailyPanel* BuildDailyPanel(engine::SceneObject* canvas);
