/*
 * Turns a key's name into its Key by lowercasing a copy, looking it up in a small table, then
 * trying it as a single letter; anything else, an empty name included, gives nullopt.
 */
#include "engine/ui/Key.h"

#include <array>
#include <string>
#include <utility>

namespace engine {

std::optional<Key> KeyFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Key>, 9> kNamed{{
        {"left", Key::Left},
        {"right", Key::Right},
        {"up", Key::Up},
        {"down", Key::Down},
        {"enter", Key::Enter},
        {"space", Key::Space},
        {"escape", Key::Escape},
        {"back", Key::Back},
        {"backspace", Key::Backspace},
    }};
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    for (const auto& [n, key] : kNamed) {
        if (n == lower) return key;
    }
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') {
        // Relies on Key listing A to Z consecutively and in order: "c" is 2 past 'a', so it gives
        // Key::A + 2, Key::C.
        return static_cast<Key>(static_cast<int>(Key::A) + (lower[0] - 'a'));
    }
    return std::nullopt;
}

}  // namespace engine
