// The game's scene: everything that exists when the game starts.
#pragma once

namespace scene {

// Builds the whole scene as a scene load does (components awake once it is complete):
// the sound controller first (so it has started before the root's start routine asks for
// the music), the root object with XMain, the canvas with its input event object and the
// screens, registered by XUIRegister.
void BuildGameScene();

}  // namespace scene
