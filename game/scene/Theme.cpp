/*
 * Holds the colour table of the game screen and hands it out whole or one colour at a time. The
 * three column functions share one helper that walks the table in order, so index i means the same
 * theme in each of the lists.
 */
#include "game/scene/Theme.h"

namespace scene {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Row order matters, because callers of the column functions can tell themes apart
// only by index.
const std::vector<ThemeColors>& Themes() {
    using engine::Color;
    // Each background is a deeper shade of its picture set's own hue, so that the unlit
    // cells' bodies still stand off it; each text colour is the set's light tint.
    static const std::vector<ThemeColors> themes = {
        {"dusk blue", Color::Hex(0x111a31), Color::Hex(0xd6e4ff), Color::Hex(0x5b86e0)},
        {"teal", Color::Hex(0x071f23), Color::Hex(0xc4f3ec), Color::Hex(0x1fa89f)},
        {"amber", Color::Hex(0x26170a), Color::Hex(0xffe6ad), Color::Hex(0xe8961c)},
        {"violet", Color::Hex(0x1b1030), Color::Hex(0xe8d8ff), Color::Hex(0x8d5bdc)},
        {"forest", Color::Hex(0x0b2114), Color::Hex(0xd3f2c8), Color::Hex(0x3f9f59)},
        {"coral", Color::Hex(0x2a1111), Color::Hex(0xffdad0), Color::Hex(0xf0705f)},
        {"slate", Color::Hex(0x161a20), Color::Hex(0xe1e8f0), Color::Hex(0x6e8298)},
        {"rose", Color::Hex(0x280d1b), Color::Hex(0xffd7e9), Color::Hex(0xe0609b)},
        {"ocean", Color::Hex(0x06172d), Color::Hex(0xc7e5ff), Color::Hex(0x2279cc)},
        {"sand", Color::Hex(0x271e12), Color::Hex(0xfff0d0), Color::Hex(0xc9a467)},
        {"mint", Color::Hex(0x09231c), Color::Hex(0xd2fbe9), Color::Hex(0x45c99d)},
        {"night", Color::Hex(0x070812), Color::Hex(0xfff2c4), Color::Hex(0x5c61d1)},
    };
    return themes;
}

namespace {

// Takes a pointer to a member, so one loop serves each colour field. With the background field,
// element 1 is 0x071f23, from the "teal" row.
std::vector<engine::Color> Column(engine::Color ThemeColors::*field) {
    std::vector<engine::Color> out;
    for (const auto& t : Themes()) out.push_back(t.*field);
    return out;
}

}  // namespace

std::vector<engine::Color> ThemeBackgrounds() { return Column(&ThemeColors::background); }
std::vector<engine::Color> ThemeTextColors() { return Column(&ThemeColors::text); }
std::vector<engine::Color> ThemeAccents() { return Column(&ThemeColors::accent); }

}  // namespace scene
