// Scene data of the settings screen.
#pragma once

#include "engine/scene/SceneObject.h"

class XSettingPanel;

// Builds "SettingPanel" under the canvas, hidden, and returns its view.
XSettingPanel* BuildSettingPanel(engine::SceneObject* canvas);
