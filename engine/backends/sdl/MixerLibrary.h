// SDL2_mixer's functions, reached through a table. On the desktop the library is loaded only
// when a window opens its audio device: loading it maps two dozen libraries (decoders, a
// synthesiser, their type systems), a third of a launch, which a headless run and every
// launch before the window opens do without. Where a library cannot be loaded at run time
// (the browser), the table holds the functions linked in. CMake chooses the file.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine::sdl {

// The functions the game calls, each named without its Mix_ prefix: listed once, for the
// table and for both ways of filling it.
// clang-format off
#define UNLIT_MIXER_FUNCTIONS(X) \
    X(OpenAudio) X(Init) X(AllocateChannels) X(HaltChannel) X(FreeChunk) X(CloseAudio) X(Quit) \
    X(LoadWAV_RW) X(PlayChannelTimed) X(Volume) X(Pause) X(Resume) X(Playing) \
    X(LoadMUS) X(FreeMusic) X(PlayMusic) X(HaltMusic) X(VolumeMusic) X(PauseMusic) X(ResumeMusic) \
    X(PlayingMusic)
// clang-format on

struct MixerLibrary {
#define UNLIT_MIXER_SLOT(name) decltype(&Mix_##name) name;
    UNLIT_MIXER_FUNCTIONS(UNLIT_MIXER_SLOT)
#undef UNLIT_MIXER_SLOT

    // The table, the library loaded at the first call; null, with the reason in `why`,
    // when it cannot be (then there is no sound). Kept until the process ends.
    [[nodiscard]] static const MixerLibrary* Get(std::string* why);
};

}  // namespace engine::sdl
