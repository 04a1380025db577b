#include "engine/ui/Key.h"

#include <array>
#include <utility>

namespace engine {

std::optional<Key> KeyFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Key>, 8> kNamed{{
        {"left", Key::Left},
        {"right", Key::Right},
        {"up", Key::Up},
        {"down", Key::Down},
        {"enter", Key::Enter},
        {"space", Key::Space},
        {"escape", Key::Escape},
        {"back", Key::Back},
    }};
    for (const auto& [n, key] : kNamed) {
        if (n == name) return key;
    }
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
    }
    return std::nullopt;
}

}  // namespace engine
