// The title pictures: glowing lettering of the game's name, one per language group.
#include <algorithm>

#include "FontFace.h"
#include "Paint.h"
#include "Pictures.h"

namespace assetgen {

namespace {

constexpr int kTitleWidth = 900, kTitleHeight = 360;
constexpr int kMargin = 36;  // room for the glow

// DrawTitle fills these by position, so the order of the fields matters. Compose may shrink the
// three numbers before drawing.
struct Line {
    std::string text;
    float size;
    float tracking;
    float embolden;
    bool headline;  // the name itself, as opposed to the small line under it
};

// Also filled by position: the last three numbers of kHeadline are an outline width of 5, a wide
// blur of 16 and a tight blur of 5.
struct Style {
    Rgba wideGlow, tightGlow, outline, top, bottom;
    float outlineWidth, wideBlur, tightBlur;
};

const Style kHeadline{
    Hex(0xff9a2e, 0.8f), Hex(0xffd66b, 0.85f), Hex(0x9c4f0a), Hex(0xffffff), Hex(0xffcf5c), 5, 16, 5};
const Style kSubline{
    Hex(0xffb347, 0.6f), Hex(0xffe39a, 0.6f), Hex(0x7a3f0a), Hex(0xffffff), Hex(0xffe9a8), 3, 8, 3};

// Centres the line horizontally on its measured width and paints it back to front: wide glow,
// tight glow, outline, face. Another order would bury the letters under their own glow.
void DrawLine(Image& image, const FontFace& font, const Line& line, float baseline) {
    const FontFace::Extent e = font.Measure(line.text, line.size, line.tracking);
    const float x = (float(kTitleWidth) - e.width) / 2;
    const Style& s = line.headline ? kHeadline : kSubline;
    Mask fill(kTitleWidth, kTitleHeight), border(kTitleWidth, kTitleHeight);
    font.Draw(fill, line.text, x, baseline, line.size, line.tracking, line.embolden);
    // The same text at the same place, widened by the outline width; the face drawn over it later
    // leaves just the rim showing.
    font.Draw(border, line.text, x, baseline, line.size, line.tracking, line.embolden, s.outlineWidth);
    auto flat = [](Rgba c) { return Shader([c](Vec2, float) { return c; }); };
    Fill(image, border.Blurred(s.wideBlur), 0, 0, flat(s.wideGlow));
    Fill(image, fill.Blurred(s.tightBlur), 0, 0, flat(s.tightGlow));
    Fill(image, border, 0, 0, flat(s.outline));
    // The gradient spans this line's own measured top to bottom, so large and small lines both run
    // through the full range of colour.
    Fill(image, fill, 0, 0, LinearGradient({0, baseline - e.top}, s.top, {0, baseline + e.bottom}, s.bottom));
}

// Four-pointed twinkles beside the name.
void DrawSparkle(Image& image, Vec2 at, float size) {
    const Sdf sparkle = shape::Star(at, 4, size, size * 0.24f);
    Glow(image, sparkle, Hex(0xffcf5c, 0.6f), size * 0.6f);
    Fill(image, sparkle, Hex(0xfffbe8));
}

// Needs at least one line, since the sparkles are placed around the first.
Image Compose(const FontFace& font, std::vector<Line> lines, float gap) {
    // Measure, shrink to the width if needed, then centre the block vertically.
    std::vector<FontFace::Extent> extents;
    float height = 0;
    for (Line& line : lines) {
        FontFace::Extent e = font.Measure(line.text, line.size, line.tracking);
        const float room = float(kTitleWidth - 2 * kMargin);
        if (e.width > room) {
            // Each line shrinks on its own. With 828 of room, a width of 1035 gives k = 0.8, so
            // size 220 becomes 176, tracking 30 becomes 24 and embolden 5 becomes 4. The line is
            // measured again because the layout below needs the extent of the shrunken text.
            const float k = room / e.width;
            line.size *= k;
            line.tracking *= k;
            line.embolden *= k;
            e = font.Measure(line.text, line.size, line.tracking);
        }
        extents.push_back(e);
        height += e.top + e.bottom;
    }
    // Gaps lie between lines, so two lines have one.
    height += gap * float(lines.size() - 1);
    Image image(kTitleWidth, kTitleHeight);
    float y = (float(kTitleHeight) - height) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Here y is the top of the line, while DrawLine wants the baseline, which lies e.top
        // lower.
        DrawLine(image, font, lines[i], y + extents[i].top);
        y += extents[i].top + extents[i].bottom + gap;
    }
    const FontFace::Extent& head = extents.front();
    const float headLeft = (float(kTitleWidth) - head.width) / 2,
                headTop = (float(kTitleHeight) - height) / 2;
    // Placed from the headline's measured box, so the sparkles follow the name when its text or
    // size changes.
    DrawSparkle(image, {headLeft + head.width + 24, headTop - 2}, 22);
    DrawSparkle(image, {headLeft + head.width + 52, headTop + 38}, 11);
    DrawSparkle(image, {headLeft - 28, headTop + head.top + head.bottom - 14}, 14);
    return image;
}

}  // namespace

Image DrawTitle(TitleKind kind, const std::string& fontPath) {
    const FontFace font(fontPath, 0);
    switch (kind) {
        case TitleKind::Simplified:
            return Compose(font, {{"熄灯", 220, 30, 5, true}, {"UNLIT", 56, 22, 1.5f, false}}, 34);
        case TitleKind::Traditional:
            return Compose(font, {{"熄燈", 220, 30, 5, true}, {"UNLIT", 56, 22, 1.5f, false}}, 34);
        // Leaves the switch for the return below it, which also serves any value without a case,
        // so every path returns a picture.
        case TitleKind::English: break;
    }
    return Compose(
        font, {{"UNLIT", 200, 20, 6, true}, {"lights out, one switch at a time", 42, 1.5f, 0.8f, false}}, 40);
}

}  // namespace assetgen
