/*
 * Turns SDL key presses into the engine's own keys. DispatchKeyEvent drops presses held with Ctrl,
 * Alt or the system key, asks KeyOf for the matching key, and passes what remains to
 * Input::KeyDown.
 */
#include "engine/backends/sdl/KeyEvents.h"

#include "engine/ui/Input.h"

namespace engine::sdl {

std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_BACKSPACE: return Key::Backspace;
        default: break;
    }
    // SDL's letter keycodes are the consecutive ASCII codes of a to z, so SDLK_c, two past SDLK_a,
    // becomes Key::A + 2; Key must keep its letters in that order.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    return std::nullopt;
}

void DispatchKeyEvent(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return;
    const SDL_KeyboardEvent& k = event.key;
    if ((k.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return;
    const std::optional<Key> key = KeyOf(k.keysym.sym);
    if (!key) return;
    // Only moving the ring repeats while a key is held: one press is one press otherwise.
    const bool arrow = *key == Key::Left || *key == Key::Right || *key == Key::Up || *key == Key::Down;
    if (k.repeat != 0 && !arrow) return;
    Input::KeyDown(*key);
}

}  // namespace engine::sdl
