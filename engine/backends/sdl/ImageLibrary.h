// Screenshots, written through SDL2_image.
#pragma once

#include <SDL.h>

#include <string>

namespace engine::sdl {

// `surface` written to `file` as a PNG picture (a screenshot); false, with a warning, when
// it could not be.
bool SavePng(SDL_Surface* surface, const std::string& file);

}  // namespace engine::sdl
