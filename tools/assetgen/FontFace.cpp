/*
 * Measures lines of UTF-8 text and draws them into coverage masks with FreeType. Measure and Draw
 * decode the text the same way, load one glyph at a time into the face's single glyph slot and
 * advance the pen by the same rule, so a measured width can be used to place a drawn line. Each
 * load overwrites the slot, so a glyph's metrics and outline must be used before the next one.
 */
#include "FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <cmath>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

// The lead byte gives the length and the first bits, and each following byte adds six more: C3 A9
// starts as 3 and becomes E9. The text must be valid UTF-8, as malformed bytes are not rejected; a
// sequence cut off by the end of the text just stops early.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        char32_t cp = length == 1 ? b : length == 2 ? (b & 0x1f) : length == 3 ? (b & 0x0f) : (b & 0x07);
        for (int k = 1; k < length && i + std::size_t(k) < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3f);
        out.push_back(cp);
        i += std::size_t(length);
    }
    return out;
}

// FreeType counts in 64ths of a pixel, so 1.5 becomes 96.
FT_F26Dot6 To26Dot6(float v) { return FT_F26Dot6(std::lround(v * 64)); }

}  // namespace

struct FontFace::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library() {
        // The face belongs to the library, so it has to go first. Both checks matter when the
        // constructor throws halfway and only some handles are set.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    void Load(char32_t cp, float pixelSize) const {
        // At 72 dpi one point is one pixel, so the size can be given in pixels.
        FT_Set_Char_Size(face, 0, To26Dot6(pixelSize), 72, 72);
        // Unhinted outlines keep the shapes true at these large sizes and scale smoothly.
        if (FT_Load_Char(face, FT_ULong(cp), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
            throw std::runtime_error("the font has no glyph for a title letter");
    }
};

FontFace::FontFace(const std::string& path, int faceIndex) : m_library(std::make_unique<Library>()) {
    if (FT_Init_FreeType(&m_library->library) != 0) throw std::runtime_error("FreeType did not start");
    if (FT_New_Face(m_library->library, path.c_str(), faceIndex, &m_library->face) != 0)
        throw std::runtime_error("cannot open the font " + path);
}

// Defined here because the unique_ptr needs the complete Library type to delete it.
FontFace::~FontFace() = default;

FontFace::Extent FontFace::Measure(std::string_view text, float pixelSize, float tracking) const {
    Extent e;
    bool first = true;
    for (char32_t cp : DecodeUtf8(text)) {
        m_library->Load(cp, pixelSize);
        FT_BBox box;
        FT_Outline_Get_CBox(&m_library->face->glyph->outline, &box);
        // Blank glyphs such as a space have no height and are skipped. The first inked glyph sets
        // both extents outright, since starting from zero would hide a negative one, as with a
        // dash that floats above the baseline.
        if (box.yMax > box.yMin) {
            e.top = first ? float(box.yMax) / 64 : std::max(e.top, float(box.yMax) / 64);
            e.bottom = first ? float(-box.yMin) / 64 : std::max(e.bottom, float(-box.yMin) / 64);
            first = false;
        }
        e.width += float(m_library->face->glyph->advance.x) / 64 + tracking;
    }
    // Tracking belongs between letters only: three advances of 50 with tracking 4 give 162, less
    // the last 4, so 158.
    if (e.width > 0) e.width -= tracking;
    return e;
}

void FontFace::Draw(Mask& mask, std::string_view text, float x, float baseline, float pixelSize,
                    float tracking, float embolden, float grow) const {
    FT_Stroker stroker = nullptr;
    if (grow > 0) {
        FT_Stroker_New(m_library->library, &stroker);
        FT_Stroker_Set(stroker, To26Dot6(grow), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    }
    float pen = x;
    for (char32_t cp : DecodeUtf8(text)) {
        m_library->Load(cp, pixelSize);
        FT_GlyphSlot slot = m_library->face->glyph;
        const float advance = float(slot->advance.x) / 64;
        // Only the outline gets thicker; the pen still moves by the font's own advance, which
        // keeps the line as wide as Measure reports.
        if (embolden > 0) FT_Outline_Embolden(&slot->outline, To26Dot6(embolden));
        FT_Glyph glyph = nullptr;
        FT_Get_Glyph(slot, &glyph);
        // Keeps the outer border, which is the whole letter grown outwards, and frees the glyph it
        // replaces.
        if (stroker) FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
        // Place the glyph with sub-pixel precision, then rasterise with FreeType's exact coverage.
        const float originX = pen, originY = baseline;
        // Only the fraction of the pen position goes into the outline; the whole pixels are added
        // back below. A pen at 10.25 shifts by 16 units and adds 10. FreeType's y axis points up,
        // hence the minus sign.
        FT_Vector shift{To26Dot6(originX - std::floor(originX)), -To26Dot6(originY - std::floor(originY))};
        FT_Glyph_Transform(glyph, nullptr, &shift);
        FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1);
        auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
        const int left = int(std::floor(originX)) + bitmap->left;
        const int top = int(std::floor(originY)) - bitmap->top;
        for (unsigned row = 0; row < bitmap->bitmap.rows; ++row)
            for (unsigned col = 0; col < bitmap->bitmap.width; ++col) {
                const unsigned char v = bitmap->bitmap.buffer[int(row) * bitmap->bitmap.pitch + int(col)];
                // Taking the maximum keeps overlapping letters from adding up at their shared
                // edges.
                if (v) mask.Max(left + int(col), top + int(row), float(v) / 255.f);
            }
        FT_Done_Glyph(glyph);
        pen += advance + tracking;
    }
    if (stroker) FT_Stroker_Done(stroker);
}

}  // namespace assetgen
