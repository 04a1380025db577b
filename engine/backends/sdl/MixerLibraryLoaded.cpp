// SDL2_mixer loaded at run time (UNLIT_MIXER_LIBRARY, its file name as the build found it),
// through SDL's own loader, the first time a window opens its audio device.
#include <SDL.h>

#include <string>
#include <type_traits>

#include "engine/backends/sdl/MixerLibrary.h"

namespace engine::sdl {
namespace {

struct Loaded {
    MixerLibrary table{};
    std::string why;  // empty once every function is found
};

Loaded Load() {
    Loaded l;
    void* library = SDL_LoadObject(UNLIT_MIXER_LIBRARY);
    if (!library) {
        l.why = std::string("cannot load " UNLIT_MIXER_LIBRARY ": ") + SDL_GetError();
        return l;
    }
    auto find = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(SDL_LoadFunction(library, name));
        if (!slot && l.why.empty()) l.why = std::string(UNLIT_MIXER_LIBRARY " has no ") + name;
    };
#define UNLIT_MIXER_FIND(name) find(l.table.name, "Mix_" #name);
    UNLIT_MIXER_FUNCTIONS(UNLIT_MIXER_FIND)
#undef UNLIT_MIXER_FIND
    // Never unloaded: the functions may be called until the process ends.
    return l;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string* why) {
    static const Loaded loaded = Load();
    if (!loaded.why.empty()) {
        if (why) *why = loaded.why;
        return nullptr;
    }
    return &loaded.table;
}

}  // namespace engine::sdl
