// SDL2_image linked into the program (the browser build): the table holds its functions.
#include "engine/backends/sdl/ImageLibrary.h"

namespace engine::sdl {

const ImageLibrary* ImageLibrary::Get(std::string*) {
#define UNLIT_IMAGE_LINKED(name) &IMG_##name,
    static const ImageLibrary linked{UNLIT_IMAGE_FUNCTIONS(UNLIT_IMAGE_LINKED)};
#undef UNLIT_IMAGE_LINKED
    return &linked;
}

void ImageLibrary::QuitIfLoaded() { IMG_Quit(); }

}  // namespace engine::sdl
