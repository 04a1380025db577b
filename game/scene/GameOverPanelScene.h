// Scene data of the game-over screen, with the stars' flight paths.
#pragma once

#include "engine/scene/SceneObject.h"

class XGameOverPanel;

// Builds "GameOverPanel" under the canvas, hidden, registers the star paths "path1" to
// "path3" and returns its view.
XGameOverPanel* BuildGameOverPanel(engine::SceneObject* canvas);
