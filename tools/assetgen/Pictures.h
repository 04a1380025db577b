// Every picture of the game, drawn from code.
#pragma once

#include <string>
#include <vector>

#include "Glyphs.h"
#include "Image.h"
#include "Themes.h"

namespace assetgen {

constexpr int kCellSize = 256;
constexpr int kIconSize = 160;

// Picture set of one theme.
[[nodiscard]] Image DrawLitCell(const Theme& theme);
[[nodiscard]] Image DrawUnlitCell(const Theme& theme);
// A light glyph on the theme's rounded disc.
[[nodiscard]] Image DrawThemeIcon(const Theme& theme, GlyphKind glyph);

// Interface pictures: white (tinted by the game) unless a colour is their point.
[[nodiscard]] Image DrawWhiteIcon(GlyphKind glyph);
[[nodiscard]] Image DrawButton();
[[nodiscard]] Image DrawPanel();
[[nodiscard]] Image DrawStar(bool earned);
[[nodiscard]] Image DrawParticle();
[[nodiscard]] Image DrawHand();
[[nodiscard]] Image DrawTipBox();
[[nodiscard]] Image DrawFocusRing();
// The lasting mark of a hinted cell: a warm ring inside a dark one, so that it reads on a
// lit cell as well as on an unlit one.
[[nodiscard]] Image DrawHintMark();

// The application icon, size x size pixels.
[[nodiscard]] Image DrawAppIcon(int size);

// Title pictures, lettering from the given font file.
enum class TitleKind { Simplified, Traditional, English };
[[nodiscard]] Image DrawTitle(TitleKind kind, const std::string& fontPath);

}  // namespace assetgen
