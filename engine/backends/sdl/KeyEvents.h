// Keys from SDL to the engine's input: the arrows (held down, they repeat), Enter, Space,
// Escape, a phone's Back (SDLK_AC_BACK) and the letters. Keys held with Ctrl, Alt or the
// system key belong to the platform and are left alone.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/ui/Key.h"

namespace engine::sdl {

[[nodiscard]] std::optional<Key> KeyOf(SDL_Keycode code);
// Passes an SDL_KEYDOWN on to engine::Input::KeyDown; other events are ignored.
void DispatchKeyEvent(const SDL_Event& event);

}  // namespace engine::sdl
