#include "game/scene/Fonts.h"

#include "engine/ui/Fonts.h"

namespace scene {
namespace {

// The engine locates the installed typefaces; each of the game's three is a font object of
// its own, so that a text shows which language's font it was given even where one face
// covers every script.
std::shared_ptr<engine::Font> Named(const char* name, const std::shared_ptr<engine::Font>& located) {
    auto f = std::make_shared<engine::Font>(*located);
    f->name = name;
    return f;
}

}  // namespace

std::shared_ptr<engine::Font> LatinFont() {
    static auto f = Named("Latin", engine::Fonts::Latin());
    return f;
}

std::shared_ptr<engine::Font> SimplifiedFont() {
    static auto f = Named("ChineseSimplified", engine::Fonts::ChineseSimplified());
    return f;
}

std::shared_ptr<engine::Font> TraditionalFont() {
    static auto f = Named("ChineseTraditional", engine::Fonts::ChineseTraditional());
    return f;
}

}  // namespace scene
