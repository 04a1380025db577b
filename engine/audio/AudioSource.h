// Sound sources. A source names its clip; the audio device (installed by the backend)
// plays it. Every play and stop is also recorded, so tests and the headless driver can
// read what was asked even when no sound device exists.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class AudioSource;

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    virtual void Play(AudioSource& source) = 0;  // from the start, restarting if playing
    virtual void Stop(AudioSource& source) = 0;
    [[nodiscard]] virtual bool IsPlaying(const AudioSource& source) const = 0;
    virtual void Forget(const AudioSource& source) = 0;  // the source is going away
};

class AudioSource : public ComponentOf<AudioSource> {
public:
    std::string clip;  // resource name, e.g. "BGMusic" (assets/audio/BGMusic.wav)
    bool loop = false;
    float volume = 1;

    AudioSource() = default;
    AudioSource(const AudioSource& o) : ComponentOf(o), clip(o.clip), loop(o.loop), volume(o.volume) {}
    ~AudioSource() override;
    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const;
};

class Audio {
public:
    struct Event {
        enum class Kind { Play, Stop };
        Kind kind;
        std::string clip;
        int frame;
    };
    // Null restores the silent device.
    static void SetDevice(IAudioDevice* device) noexcept;
    [[nodiscard]] static IAudioDevice& Device() noexcept;
    [[nodiscard]] static const std::vector<Event>& History() noexcept;
    static void ClearHistory() noexcept;
    static void Record(Event::Kind kind, const std::string& clip);
    // Length in seconds of a clip, for the silent device; 0 when unknown.
    static void SetClipLength(const std::string& clip, float seconds);
    [[nodiscard]] static float ClipLength(const std::string& clip);
    // Where the length of a clip not set comes from (the backend reads its file's header),
    // asked once per clip when it is first wanted. Lengths it gave before are forgotten.
    static void SetClipLengthSource(std::function<float(const std::string& clip)> source);
};

}  // namespace engine
