// The keys the engine's input understands, whatever the platform calls them.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Key {
    Left,
    Right,
    Up,
    Down,
    Enter,
    Space,
    Escape,
    // A phone's Back button.
    Back,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Backspace,
};

// "left", "right", "up", "down", "enter", "space", "escape", "back", "backspace", or one letter "a" to
// "z", in any case.
[[nodiscard]] std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
