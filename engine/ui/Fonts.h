// The typefaces the game's texts use, located on first use: the first existing file of the
// "FontFiles" setting in settings.ini (one face for every script), else among the installed
// font packages: WenQuanYi Micro Hei (one face for Latin and both Chinese scripts), else
// Noto Sans CJK (face 2 Simplified, face 3 Traditional), else DejaVu Sans for Latin only.
#pragma once

#include <memory>
#include <string>

#include "engine/Graphics.h"

namespace engine {

class Fonts {
public:
    [[nodiscard]] static std::shared_ptr<Font> Latin();
    [[nodiscard]] static std::shared_ptr<Font> ChineseSimplified();
    [[nodiscard]] static std::shared_ptr<Font> ChineseTraditional();
    // For a label without a font: covers Latin and Simplified Chinese.
    [[nodiscard]] static std::shared_ptr<Font> Default() { return ChineseSimplified(); }
    // The first file of the comma-separated "FontFiles" list in the settings file that
    // exists (relative names from the settings file's folder); empty when there is none.
    [[nodiscard]] static std::string ConfiguredFile(const std::string& settingsPath);
};

}  // namespace engine
