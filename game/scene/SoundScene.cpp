/*
 * Turns a constant table into a scene branch: one root with the controller component and, beneath
 * it, a child per table row whose audio source takes that row's clip, loop flag and volume.
 */
#include "game/scene/SoundScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "game/view/XSoundController.h"

namespace scene {
namespace {

struct SourceData {
    const char* clip;
    bool loop;
    float volume;
};

// Music sits under the effects so that a click never drowns in it.
constexpr SourceData kSources[] = {
    {"BGMusic", true, 0.55f}, {"GameOver", false, 0.8f}, {"Click", false, 0.9f},
    {"Filp", false, 0.75f},   {"Tip", false, 0.9f},
};

}  // namespace

engine::SceneObject* BuildSoundController() {
    auto* root = engine::SceneObject::Create("SoundController");
    root->AddComponent<XSoundController>();
    for (const SourceData& s : kSources) {
        // The child carries its clip's name, so changing a clip in the table renames the object
        // too.
        auto* child = engine::SceneObject::Create(s.clip, root);
        auto* source = child->AddComponent<engine::AudioSource>();
        source->clip = s.clip;
        source->loop = s.loop;
        source->volume = s.volume;
    }
    return root;
}

}  // namespace scene
