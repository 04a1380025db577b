// Pictures through SDL2_image: a file decoded into an engine Texture (RGBA).
#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Graphics.h"

namespace engine::sdl {

class ImageDecoder {
public:
    // Decodes the file now. Null, with a warning logged, when it is not a picture SDL2_image
    // can read.
    [[nodiscard]] static std::shared_ptr<Texture> Decode(const std::string& file);
    // The resource loader's form: a PNG file is only measured from its header, and decoded
    // when its pixels are first needed (again after the renderer released them); another
    // file is decoded now, as Decode does. A PNG whose body turns out damaged stays
    // transparent, with a warning.
    [[nodiscard]] static std::shared_ptr<Texture> Open(const std::string& file);
};

}  // namespace engine::sdl
