// The one place where the game's sounds play: sources on this object and its children,
// found by clip name, played and stopped on the events "PlayMusic", "StopMusic" and
// "PlayEffect". Whether music or effects are wanted is the senders' decision.
#pragma once

#include <map>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}
namespace Corvane {
class XEventParams;
}

class XSoundController : public engine::ComponentOf<XSoundController> {
public:
    XSoundController() = default;
    // A copy collects its own sources when it starts.
    XSoundController(const XSoundController& other) : ComponentOf(other) {}

    // Collects the sources active at this moment, in hierarchy order (the first with a
    // clip name wins), then registers the three handlers.
    void Start() override;

    void OnPlayMusic(Corvane::XEventParams* args) { OnPlay(args); }
    void OnStopMusic(Corvane::XEventParams* args) { OnStop(args); }
    void OnPlayEffect(Corvane::XEventParams* args) { OnPlay(args); }

    // From the start; a source already playing starts over. Unknown names do nothing.
    void OnPlay(Corvane::XEventParams* args);
    void OnStop(Corvane::XEventParams* args);
    [[nodiscard]] engine::AudioSource* GetAudioSource(const std::string& audioName) const;

private:
    [[nodiscard]] engine::AudioSource* SourceOf(const Corvane::XEventParams* args) const;

    std::map<std::string, engine::AudioSource*> m_audioMap;  // the scene owns the sources
};
