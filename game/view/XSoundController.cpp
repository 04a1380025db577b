/*
 * Keeps a map from clip name to audio source, filled at start, and answers three events by playing
 * or stopping the source they name. Each request goes through SourceOf, which reads the name from
 * the first argument, and GetAudioSource, which looks it up; null from either ends the request
 * quietly.
 */
#include "game/view/XSoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "framework/XEventHandler.h"
#include "framework/XEventParams.h"
#include "game/XGame.h"

void XSoundController::Start() {
    // Drops the pointers of an earlier start before collecting again.
    m_audioMap.clear();
    for (engine::AudioSource* source : Owner()->GetComponentsInChildren<engine::AudioSource>()) {
        // A source without a clip has nothing to be asked for by.
        if (source->clip.empty()) continue;
        // emplace leaves an existing entry alone, which is what makes the first source with a clip
        // name win; assigning by key would let the last one win.
        m_audioMap.emplace(source->clip, source);
    }
    Corvane::XController* controller = XGame::Controller();
    controller->RegisterEvent("PlayMusic",
                              Corvane::XEventHandler::Bind(this, &XSoundController::OnPlayMusic));
    controller->RegisterEvent("StopMusic",
                              Corvane::XEventHandler::Bind(this, &XSoundController::OnStopMusic));
    controller->RegisterEvent("PlayEffect",
                              Corvane::XEventHandler::Bind(this, &XSoundController::OnPlayEffect));
}

engine::AudioSource* XSoundController::SourceOf(const Corvane::XEventParams* args) const {
    // Every sender names a clip; a request without one asks for nothing.
    if (args == nullptr) return nullptr;
    return GetAudioSource(args->GetArgv<std::string>(0));
}

void XSoundController::OnPlay(Corvane::XEventParams* args) {
    if (engine::AudioSource* source = SourceOf(args)) source->Play();
}

void XSoundController::OnStop(Corvane::XEventParams* args) {
    if (engine::AudioSource* source = SourceOf(args)) source->Stop();
}

engine::AudioSource* XSoundController::GetAudioSource(const std::string& audioName) const {
    // A plain lookup, so asking for an unknown name adds no empty entry to the map.
    const auto it = m_audioMap.find(audioName);
    return it == m_audioMap.end() ? nullptr : it->second;
}
