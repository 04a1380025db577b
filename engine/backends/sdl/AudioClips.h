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
    // Tells the silent device the length of every WAV clip in the assets, so that a
    // source there stops "playing" when its sound would have ended.
    static void RegisterLengths();
};

}  // namespace engine::sdl
