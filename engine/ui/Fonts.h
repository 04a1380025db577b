// The typefaces the game's texts use, located among the installed font packages on first
// use: WenQuanYi Micro Hei (one face for Latin and both Chinese scripts), else Noto Sans
// CJK (face 2 Simplified, face 3 Traditional), else DejaVu Sans for Latin only.
#pragma once

#include <memory>

#include "engine/Graphics.h"

namespace engine {

class Fonts {
public:
    [[nodiscard]] static std::shared_ptr<Font> Latin();
    [[nodiscard]] static std::shared_ptr<Font> ChineseSimplified();
    [[nodiscard]] static std::shared_ptr<Font> ChineseTraditional();
    // For a label without a font: covers Latin and Simplified Chinese.
    [[nodiscard]] static std::shared_ptr<Font> Default() { return ChineseSimplified(); }
};

}  // namespace engine
