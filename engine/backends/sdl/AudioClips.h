// Where the sound of a clip lives (assets/audio/<clip>.wav or .ogg), and how long it is.
#pragma once

#include <string>

namespace engine::sdl {

class AudioClips {
public:
    // The clip's file, or an empty text when there is none.
    [[nodiscard]] static std::string FileOf(const std::string& clip);
    // Length in seconds of a PCM WAV file from its header; 0 when it is not one.
    [[nodiscard]] static float WavLength(const std::string& file);
    // Length in seconds of the clip's WAV file in the assets; 0 when it has none. The silent
    // device asks it, so that a source there stops "playing" when its sound would have ended.
    [[nodiscard]] static float Length(const std::string& clip);
};

}  // namespace engine::sdl
