// The colours of the game screen per theme (one theme per ten levels, the picture sets
// t1 .. t12): a dark background that lets the cells glow, and a label colour that reads
// on it.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace scene {

struct ThemeColors {
    const char* name;
    engine::Color background;
    engine::Color text;
};

[[nodiscard]] const std::vector<ThemeColors>& Themes();
[[nodiscard]] std::vector<engine::Color> ThemeBackgrounds();
[[nodiscard]] std::vector<engine::Color> ThemeTextColors();

}  // namespace scene
