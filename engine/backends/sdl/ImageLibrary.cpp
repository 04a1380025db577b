/*
 * Saves a surface as PNG through the function table, logging the loader's reason when there is no
 * table and SDL's error otherwise.
 */
#include "engine/backends/sdl/ImageLibrary.h"

#include "engine/Log.h"

namespace engine::sdl {

bool SavePng(SDL_Surface* surface, const std::string& file) {
    std::string why;
    const ImageLibrary* image = ImageLibrary::Get(&why);
    if (image && image->SavePNG(surface, file.c_str()) == 0) return true;
    Log::Raw(LogChannel::Warning,
             "Cannot write the screenshot " + file + ": " + (image ? SDL_GetError() : why));
    return false;
}

}  // namespace engine::sdl
