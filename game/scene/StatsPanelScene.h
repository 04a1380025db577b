// Scene data of the statistics screen.
#pragma once

#include "engine/scene/SceneObject.h"

class XStatsPanel;

// Builds "StatsPanel" under the canvas, hidden, and returns its view.
XStatsPanel* BuildStatsPanel(engine::SceneObject* canvas);
