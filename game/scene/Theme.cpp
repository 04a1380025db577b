#include "game/scene/Theme.h"

namespace scene {

const std::vector<ThemeColors>& Themes() {
    using engine::Color;
    // Each background is a deeper shade of its picture set's own hue, so that the unlit
    // cells' bodies still stand off it; each text colour is the set's light tint.
    static const std::vector<ThemeColors> themes = {
        {"dusk blue", Color::Hex(0x111a31), Color::Hex(0xd6e4ff)},
        {"teal", Color::Hex(0x071f23), Color::Hex(0xc4f3ec)},
        {"amber", Color::Hex(0x26170a), Color::Hex(0xffe6ad)},
        {"violet", Color::Hex(0x1b1030), Color::Hex(0xe8d8ff)},
        {"forest", Color::Hex(0x0b2114), Color::Hex(0xd3f2c8)},
        {"coral", Color::Hex(0x2a1111), Color::Hex(0xffdad0)},
        {"slate", Color::Hex(0x161a20), Color::Hex(0xe1e8f0)},
        {"rose", Color::Hex(0x280d1b), Color::Hex(0xffd7e9)},
        {"ocean", Color::Hex(0x06172d), Color::Hex(0xc7e5ff)},
        {"sand", Color::Hex(0x271e12), Color::Hex(0xfff0d0)},
        {"mint", Color::Hex(0x09231c), Color::Hex(0xd2fbe9)},
        {"night", Color::Hex(0x070812), Color::Hex(0xfff2c4)},
    };
    return themes;
}

std::vector<engine::Color> ThemeBackgrounds() {
    std::vector<engine::Color> out;
    for (const auto& t : Themes()) out.push_back(t.background);
    return out;
}

std::vector<engine::Color> ThemeTextColors() {
    std::vector<engine::Color> out;
    for (const auto& t : Themes()) out.push_back(t.text);
    return out;
}

}  // namespace scene
