#include "game/scene/Fonts.h"

#include "engine/core/Engine.h"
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

// Made once for each engine, from the faces it located.
struct GameFonts {
    std::shared_ptr<engine::Font> latin, simplified, traditional;
};

GameFonts& Made() { return engine::Engine::Current().Context().Get<GameFonts>(); }

}  // namespace

std::shared_ptr<engine::Font> LatinFont() {
    auto& f = Made().latin;
    if (!f) f = Named("Latin", engine::Fonts::Latin());
    return f;
}

std::shared_ptr<engine::Font> SimplifiedFont() {
    auto& f = Made().simplified;
    if (!f) f = Named("ChineseSimplified", engine::Fonts::ChineseSimplified());
    return f;
}

std::shared_ptr<engine::Font> TraditionalFont() {
    auto& f = Made().traditional;
    if (!f) f = Named("ChineseTraditional", engine::Fonts::ChineseTraditional());
    return f;
}

}  // namespace scene
