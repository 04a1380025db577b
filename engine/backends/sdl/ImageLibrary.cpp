/*
 * Saves a surface as a PNG, turning SDL2_image's zero for success into true and logging its error
 * text otherwise.
 */
#include "engine/backends/sdl/ImageLibrary.h"

#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine::sdl {

bool SavePng(SDL_Surface* surface, const std::string& file) {
    if (IMG_SavePNG(surface, file.c_str()) == 0) return true;
    Log::Raw(LogChannel::Warning, "Cannot write the screenshot " + file + ": " + IMG_GetError());
    return false;
}

}  // namespace engine::sdl
