// The three typefaces of the game (Latin, Simplified and Traditional Chinese), found at run
// time among the Debian font packages (see engine/ui/Fonts.h).
#pragma once

#include <memory>

#include "engine/graphics/Graphics.h"

namespace scene {

[[nodiscard]] std::shared_ptr<engine::Font> LatinFont();
[[nodiscard]] std::shared_ptr<engine::Font> SimplifiedFont();
[[nodiscard]] std::shared_ptr<engine::Font> TraditionalFont();

}  // namespace scene
