// The colours of the game screen per theme (one theme per ten levels, the picture sets
// t1 .. t12): a dark background that lets the cells glow, and a label colour that reads
// on it.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace scene {

struct ThemeColors {
    const char* name;
    engine::Color background;
    engine::Color text;
    engine::Color accent;  // the picture set's own hue, as on its buttons' discs
};

[[nodiscard]] const std::vector<ThemeColors>& Themes();
[[nodiscard]] std::vector<engine::Color> ThemeBackgrounds();
[[nodiscard]] std::vector<engine::Color> ThemeTextColors();
[[nodiscard]] std::vector<engine::Color> ThemeAccents();

}  // namespace scene
