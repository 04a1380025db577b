/*
 * Plays sources through SDL2_mixer, one looping source as streamed music and the others as chunks
 * on channels. Play first stops the source, tries PlayMusic for a loop, then falls back to a chunk
 * on a free channel. Loaded clips are kept until the destructor. Ownership is held as bare source
 * addresses, so a source must be forgotten before it is destroyed, or a later one at the same
 * address could be taken for it.
 */
#include "engine/backends/sdl/MixerAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/backends/sdl/AudioClips.h"
#include "engine/core/Log.h"

namespace engine::sdl {
namespace {
constexpr int kChannels = 32;
}

bool MixerAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Raw(LogChannel::Warning, std::string("No audio: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Raw(LogChannel::Warning, std::string("No audio device: ") + SDL_GetError());
        // Balances the SDL_InitSubSystem above: m_open stays false, so the destructor will not do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    m_channelOwner.assign(kChannels, nullptr);
    m_open = true;
    return true;
}

MixerAudioDevice::~MixerAudioDevice() {
    if (!m_open) return;
    // Playback halts before the data it reads is freed, and the data is freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [clip, chunk] : m_chunks) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    for (auto& [clip, music] : m_music) {
        if (music) Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::ChunkOf(const std::string& clip) {
    if (auto it = m_chunks.find(clip); it != m_chunks.end()) return it->second;
    const std::string file = AudioClips::FileOf(clip);
    // The final 1 hands the SDL_RWops over to SDL2_mixer, which closes it even when the load
    // fails.
    Mix_Chunk* chunk = file.empty() ? nullptr : Mix_LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (!chunk) Log::Raw(LogChannel::Warning, "No sound for the clip " + clip);
    // SDL2_mixer converts into a buffer sized for the worst conversion (four times a mono
    // file here) and keeps all of it: the sound is held at its own size instead.
    if (chunk && chunk->allocated && chunk->alen > 0) {
        // When shrinking fails, SDL_realloc leaves the old block valid, so abuf goes on pointing
        // at it.
        if (auto* tight = static_cast<Uint8*>(SDL_realloc(chunk->abuf, chunk->alen))) chunk->abuf = tight;
    }
    // A file not there yet (the browser's later pack) is looked for again at the next play.
    if (file.empty()) return nullptr;
    m_chunks[clip] = chunk;
    return chunk;
}

Mix_Music* MixerAudioDevice::MusicOf(const std::string& clip) {
    if (auto it = m_music.find(clip); it != m_music.end()) return it->second;
    const std::string file = AudioClips::FileOf(clip);
    Mix_Music* music = file.empty() ? nullptr : Mix_LoadMUS(file.c_str());
    // A null is remembered too, so a clip that cannot stream goes straight to a chunk at later
    // plays.
    m_music[clip] = music;
    return music;
}

bool MixerAudioDevice::PlayMusic(AudioSource& source) {
    // Another source's music holds the stream even while paused, since Mix_PlayingMusic still
    // reports it.
    if (m_musicOwner && m_musicOwner != &source && Mix_PlayingMusic()) return false;
    Mix_Music* music = MusicOf(source.clip);
    if (!music || Mix_PlayMusic(music, -1) != 0) return false;
    // A volume of 0.5 becomes 64 of 128; without the clamp a negative one would only query the
    // volume.
    Mix_VolumeMusic(static_cast<int>(std::clamp(source.volume, 0.f, 1.f) * MIX_MAX_VOLUME));
    m_musicOwner = &source;
    return true;
}

int MixerAudioDevice::ChannelOf(const AudioSource& source) const {
    for (int ch = 0; ch < static_cast<int>(m_channelOwner.size()); ++ch) {
        if (m_channelOwner[ch] == &source) return ch;
    }
    return -1;
}

void MixerAudioDevice::Play(AudioSource& source) {
    if (!m_open) return;
    Stop(source);
    if (source.loop && PlayMusic(source)) return;
    Mix_Chunk* chunk = ChunkOf(source.clip);
    if (!chunk) return;
    // Channel -1 asks for the first free one; with all 32 busy the result is -1 and the sound is
    // dropped.
    const int ch = Mix_PlayChannelTimed(-1, chunk, source.loop ? -1 : 0, -1);
    if (ch < 0 || ch >= static_cast<int>(m_channelOwner.size())) return;
    Mix_Volume(ch, static_cast<int>(std::clamp(source.volume, 0.f, 1.f) * MIX_MAX_VOLUME));
    m_channelOwner[ch] = &source;  // a channel that finished may pass to another source
}

void MixerAudioDevice::Stop(AudioSource& source) { Forget(source); }

void MixerAudioDevice::SetPaused(bool paused) {
    if (!m_open) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

bool MixerAudioDevice::IsPlaying(const AudioSource& source) const {
    if (m_open && &source == m_musicOwner) return Mix_PlayingMusic() != 0;
    const int ch = ChannelOf(source);
    // A finished sound leaves its source in m_channelOwner, so the mixer has to be asked as well.
    return ch >= 0 && m_open && Mix_Playing(ch);
}

void MixerAudioDevice::Forget(const AudioSource& source) {
    if (&source == m_musicOwner) {
        m_musicOwner = nullptr;
        if (m_open) Mix_HaltMusic();
    }
    const int ch = ChannelOf(source);
    if (ch < 0) return;
    m_channelOwner[ch] = nullptr;
    if (m_open) Mix_HaltChannel(ch);
}

}  // namespace engine::sdl
