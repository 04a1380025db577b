// The sound controller and its five sources.
#pragma once

namespace engine {
class SceneObject;
}

namespace scene {

// A root "SoundController" carrying XSoundController, with one child per clip. Create it
// before the root start object, so that it has started when the music is first asked for.
engine::SceneObject* BuildSoundController();

}  // namespace scene
