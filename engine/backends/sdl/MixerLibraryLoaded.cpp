// SDL2_mixer loaded at run time (UNLIT_MIXER_LIBRARY, its name as the build found it), the
// first time a window opens its audio device.
#include "engine/backends/sdl/LoadedLibrary.h"
#include "engine/backends/sdl/MixerLibrary.h"

namespace engine::sdl {

const MixerLibrary* MixerLibrary::Get(std::string* why) {
    return LoadTable<MixerLibrary>(
        UNLIT_MIXER_LIBRARY,
        [](LoadedLibrary& library, MixerLibrary& table) {
#define UNLIT_MIXER_FIND(name) library.Find(table.name, "Mix_" #name);
            UNLIT_MIXER_FUNCTIONS(UNLIT_MIXER_FIND)
#undef UNLIT_MIXER_FIND
        },
        why);
}

}  // namespace engine::sdl
