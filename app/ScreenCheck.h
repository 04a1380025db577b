// What the game's screens must be whatever the player did, for a script's `check` and the
// random-tap soak: something on the stack, no overlay without the screen it covers, every
// screen on the stack shown, the one on top taking input, and input on.
#pragma once

#include <optional>
#include <string>

// Empty when all is well; else what is wrong, with the stack from the bottom up.
[[nodiscard]] std::optional<std::string> CheckGameScreens();
