// Every character of every language file is drawn by the face that language's texts use:
// a text added with a character the face lacks would show as empty boxes.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/ui/Fonts.h"

namespace {

// The code points of the values of a language file ("key,value" lines; "#" comments; the
// two characters "\n" stand for a line break).
std::vector<char32_t> ValueCharacters(const std::string& language) {
    // A file that can't be opened gives an empty result, which the test's demand for more than 100
    // characters turns into a failure.
    std::ifstream in(std::string(UNLIT_SOURCE_DIR) + "/assets/il8n/" + language, std::ios::binary);
    std::vector<char32_t> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t comma = line.find(',');
        if (comma == std::string::npos) continue;
        // Splits at the first comma, so a value may hold commas itself.
        const std::string value = line.substr(comma + 1);
        for (size_t i = 0; i < value.size();) {
            const auto b = static_cast<unsigned char>(value[i]);
            if (value.compare(i, 2, "\\n") == 0) {
                i += 2;
                continue;
            }
            const int extra = b < 0x80 ? 0 : b < 0xe0 ? 1 : b < 0xf0 ? 2 : 3;
            // The lead byte keeps its low bits and each following byte adds six. For example 熄 is
            // E7 86 84: E7 gives extra = 2 and the value 7, then 7 * 64 + 6 = 0x1C6, then 0x1C6 *
            // 64 + 4 = 0x7184.
            char32_t c = extra == 0 ? b : b & (0x3f >> extra);
            // The size check keeps a sequence cut off at the end of the value from being read past
            // it.
            for (int k = 1; k <= extra && i + static_cast<size_t>(k) < value.size(); ++k) {
                c = (c << 6) | (static_cast<unsigned char>(value[i + static_cast<size_t>(k)]) & 0x3f);
            }
            if (c != '\r') out.push_back(c);
            i += static_cast<size_t>(extra) + 1;
        }
    }
    return out;
}

TEST(LanguageGlyphs, TheFaceOfEachLanguageHasEveryCharacterOfItsTexts) {
    // This is a plain test without the backend fixture, so it starts and stops SDL_ttf itself.
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    struct Case {
        const char* language;
        std::shared_ptr<engine::Font> font;
    };
    for (const Case& c :
         {Case{"English", engine::Fonts::Latin()}, Case{"Chinese", engine::Fonts::ChineseSimplified()},
          Case{"ChineseSimplified", engine::Fonts::ChineseSimplified()},
          Case{"ChineseTraditional", engine::Fonts::ChineseTraditional()}}) {
        SCOPED_TRACE(c.language);
        ASSERT_NE(c.font, nullptr);
        // A font file can hold several faces, so the face number goes along with the file name.
        // The size has no bearing on which glyphs exist.
        TTF_Font* face = TTF_OpenFontIndex(c.font->file.c_str(), 48, c.font->face);
        ASSERT_NE(face, nullptr) << c.font->file << ": " << TTF_GetError();
        const std::vector<char32_t> characters = ValueCharacters(c.language);
        EXPECT_GT(characters.size(), 100u);
        // Gathers the lacking characters instead of stopping at the first, so one failure names
        // them all; a character used twice is listed twice.
        std::string missing;
        for (char32_t ch : characters) {
            if (TTF_GlyphIsProvided32(face, static_cast<Uint32>(ch))) continue;
            char code[16];
            std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(ch));
            missing += code;
        }
        EXPECT_TRUE(missing.empty()) << c.font->file << " lacks" << missing;
        TTF_CloseFont(face);
    }
    TTF_Quit();
}

}  // namespace
