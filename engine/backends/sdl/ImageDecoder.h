// Pictures through SDL2_image: a file decoded into an engine Texture (RGBA).
#pragma once

#include <memory>
#include <string>

#include "engine/Graphics.h"

namespace engine::sdl {

class ImageDecoder {
public:
    // Null, with a warning logged, when the file is not a picture SDL2_image can read.
    [[nodiscard]] static std::shared_ptr<Texture> Decode(const std::string& file);
};

}  // namespace engine::sdl
