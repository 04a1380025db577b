// Sound sources played through SDL2_mixer, one mixing channel per playing source. A looping
// source is music: it streams from its file (SDL2_mixer's one music stream) rather than being
// decoded whole into memory; a second one at the same time plays as a sound.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace engine::sdl {

class MixerAudioDevice final : public IAudioDevice {
public:
    // Opens the audio device; false when there is none (the caller goes on silently).
    bool Open();
    ~MixerAudioDevice() override;

    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    [[nodiscard]] bool IsPlaying(const AudioSource& source) const override;
    void Forget(const AudioSource& source) override;
    // Holds every channel where it is while the application is paused; a held source
    // still counts as playing.
    void SetPaused(bool paused);

private:
    Mix_Chunk* ChunkOf(const std::string& clip);
    Mix_Music* MusicOf(const std::string& clip);
    // Plays `source` as the music stream; false when it cannot (the caller plays a sound).
    bool PlayMusic(AudioSource& source);
    [[nodiscard]] int ChannelOf(const AudioSource& source) const;

    bool m_open = false;
    std::map<std::string, Mix_Chunk*> m_chunks;      // null: the clip has no sound file
    std::vector<const AudioSource*> m_channelOwner;  // by channel
    std::map<std::string, Mix_Music*> m_music;       // null: the clip cannot stream
    const AudioSource* m_musicOwner = nullptr;       // of the music stream
};

}  // namespace engine::sdl
