// SDL2_image loaded at run time (UNLIT_IMAGE_LIBRARY, its name as the build found it), the
// first time it is wanted.
#include <atomic>

#include "engine/backends/sdl/ImageLibrary.h"
#include "engine/backends/sdl/LoadedLibrary.h"

namespace engine::sdl {
namespace {
std::atomic<bool> g_asked{false};
}

const ImageLibrary* ImageLibrary::Get(std::string* why) {
    g_asked = true;
    return LoadTable<ImageLibrary>(
        UNLIT_IMAGE_LIBRARY,
        [](LoadedLibrary& library, ImageLibrary& table) {
#define UNLIT_IMAGE_FIND(name) library.Find(table.name, "IMG_" #name);
            UNLIT_IMAGE_FUNCTIONS(UNLIT_IMAGE_FIND)
#undef UNLIT_IMAGE_FIND
        },
        why);
}

void ImageLibrary::QuitIfLoaded() {
    if (!g_asked) return;
    if (const ImageLibrary* image = Get(nullptr)) image->Quit();
}

}  // namespace engine::sdl
