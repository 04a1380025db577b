/*
 * Wraps SDL's object loader and keeps a failure as text instead of throwing, so a caller can look
 * up every function and check once at the end.
 */
#include "engine/backends/sdl/LoadedLibrary.h"

#include <SDL.h>

namespace engine::sdl {

LoadedLibrary::LoadedLibrary(const char* file) : m_file(file), m_library(SDL_LoadObject(file)) {
    if (!m_library) m_why = "cannot load " + m_file + ": " + SDL_GetError();
}

void LoadedLibrary::Unload() {
    if (m_library) SDL_UnloadObject(m_library);
    m_library = nullptr;
}

void* LoadedLibrary::Address(const char* name) {
    if (!m_library) return nullptr;
    void* address = SDL_LoadFunction(m_library, name);
    // The first failure is kept; later missing names do not replace it.
    if (!address && m_why.empty()) m_why = m_file + " has no " + name;
    return address;
}

}  // namespace engine::sdl
