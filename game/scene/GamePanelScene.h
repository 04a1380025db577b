// The game screen "GamePanel": background, header with the back and settings buttons and
// the level number, the board area with its cell template, and the bar below the board
// with the restart button, the lit count and the tip button with the hint count.
#pragma once

class XGamePanel;
namespace engine {
class SceneObject;
}

namespace scene {

// Builds the screen under `canvas` and returns its view.
XGamePanel* BuildGamePanel(engine::SceneObject* canvas);

// Figures the layout is made of, for whoever needs to point at them.
inline constexpr float kBoardSize = 1000;
inline constexpr float kBoardY = 20;

}  // namespace scene
