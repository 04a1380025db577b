// SDL2_image's functions, reached through a table, as SDL2_mixer's are (MixerLibrary.h): on
// the desktop the library, and the JPEG, TIFF and WebP decoders it pulls in, are loaded only
// when a screenshot is written or a picture other than a plain PNG is read, which a launch
// does not do. Where a library cannot be loaded at run time (the browser), the table holds
// the functions linked in. CMake chooses the file.
#pragma once

#include <SDL_image.h>

#include <string>

namespace engine::sdl {

// clang-format off
#define UNLIT_IMAGE_FUNCTIONS(X) X(Load) X(SavePNG) X(Quit)
// clang-format on

struct ImageLibrary {
#define UNLIT_IMAGE_SLOT(name) decltype(&IMG_##name) name;
    UNLIT_IMAGE_FUNCTIONS(UNLIT_IMAGE_SLOT)
#undef UNLIT_IMAGE_SLOT

    // The table, the library loaded at the first call (from any thread); null, with the
    // reason in `why`, when it cannot be. Kept until the process ends.
    [[nodiscard]] static const ImageLibrary* Get(std::string* why);
    // Ends SDL2_image's use when it was loaded; nothing otherwise.
    static void QuitIfLoaded();
};

// `surface` written to `file` as a PNG picture (a screenshot); false, with a warning, when
// it could not be.
bool SavePng(SDL_Surface* surface, const std::string& file);

}  // namespace engine::sdl
