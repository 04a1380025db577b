// Pictures the screens draw sliced, and the border each keeps at its size: the rounded
// corners, outline and shadow its artwork (tools/assetgen) draws, in texture pixels.
#pragma once

#include <optional>
#include <string_view>

#include "engine/graphics/Graphics.h"

namespace scene {

inline std::optional<engine::Sprite::Border> SlicedBorder(std::string_view spritePath) {
    if (spritePath == "ui/panel") return engine::Sprite::Border{96, 104, 96, 96};
    if (spritePath == "ui/button") return engine::Sprite::Border{56, 60, 56, 56};
    if (spritePath == "ui/focus") return engine::Sprite::Border{52, 52, 52, 52};
    return std::nullopt;
}

}  // namespace scene
