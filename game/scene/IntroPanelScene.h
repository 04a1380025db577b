// Scene data of the tutorial screen.
#pragma once

#include "engine/scene/SceneObject.h"

class XIntroPanel;

// Builds "IntroPanel" under the canvas, hidden, and returns its view.
XIntroPanel* BuildIntroPanel(engine::SceneObject* canvas);
