// SDL2_mixer linked into the program (the browser build): the table holds its functions.
#include "engine/backends/sdl/MixerLibrary.h"

namespace engine::sdl {

const MixerLibrary* MixerLibrary::Get(std::string*) {
#define UNLIT_MIXER_LINKED(name) &Mix_##name,
    static const MixerLibrary linked{UNLIT_MIXER_FUNCTIONS(UNLIT_MIXER_LINKED)};
#undef UNLIT_MIXER_LINKED
    return &linked;
}

}  // namespace engine::sdl
