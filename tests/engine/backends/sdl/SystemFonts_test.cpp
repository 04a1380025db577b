// The desktop's font service: the families the game asks for, answered with installed faces
// that cover each script's language, and nothing when no face covers it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backends/sdl/SystemFonts.h"

namespace {

using engine::FontRequest;
using engine::Fonts;

TEST(SystemFonts, EachScriptIsAnsweredWithAnInstalledFaceThatCoversIt) {
    // This machine has a CJK font package: the build depends on one.
    for (const FontRequest* r :
         {&Fonts::LatinRequest(), &Fonts::SimplifiedRequest(), &Fonts::TraditionalRequest()}) {
        const auto match = engine::sdl::QuerySystemFonts(*r);
        ASSERT_TRUE(match.has_value()) << r->language;
        EXPECT_TRUE(std::filesystem::is_regular_file(match->file)) << match->file;
        EXPECT_GE(match->face, 0);
        EXPECT_FALSE(match->family.empty());
    }
    // Families not installed: the desktop's own choice for the language, if it covers it.
    const auto fallback = engine::sdl::QuerySystemFonts(FontRequest{{"No Such Family"}, "zh-tw"});
    ASSERT_TRUE(fallback.has_value());
    EXPECT_TRUE(std::filesystem::is_regular_file(fallback->file));
}

TEST(SystemFonts, ALanguageNoInstalledFaceCoversGetsNoAnswer) {
    // Sichuan Yi: no font package the game depends on covers its script.
    EXPECT_FALSE(engine::sdl::QuerySystemFonts(FontRequest{{"WenQuanYi Micro Hei"}, "ii"}).has_value());
}

}  // namespace
