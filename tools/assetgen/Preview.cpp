/*
 * Lays the finished pictures out on contact sheets and saves them as PNG files. WritePreviews
 * indexes the pictures by path, then composes one sheet per theme, a palette strip, the same strip
 * under simulated colour vision, the interface pictures and the titles. DrawBoard places the cell
 * grids, SimulateVision recolours the strip, and each sheet ends in Save. The palette must be
 * finished before the vision sheet, which is made from it.
 */
#include "Preview.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "PngWriter.h"
#include "Themes.h"

namespace assetgen {

namespace {

// Uses the quick filter choice, since file size matters little here. The one test after the write
// also catches a file that could not be opened, because the stream stays failed.
void Save(const Image& image, const std::filesystem::path& file) {
    const std::vector<std::uint8_t> png = EncodePng(image.Width(), image.Height(), image.ToRgba8(), false);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// A board as the game lays it out: cells in a grid with a small gap, some lit.
void DrawBoard(Image& sheet, const Image& lit, const Image& unlit, float x, float y, int columns, int rows,
               float cell, unsigned pattern) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // The lowest bit is the top left cell, then along each row. In a 4 x 4 board ending in
            // 0010, only the second cell of the top row is lit. The pattern holds 32 cells at most
            // where unsigned has 32 bits.
            const bool on = (pattern >> (r * columns + c)) & 1u;
            // `cell` is the grid step in pixels and 256 the full side of a cell picture, so a step
            // of 250 draws it at about 0.98.
            sheet.Draw(on ? lit : unlit, x + float(c) * cell, y + float(r) * cell, cell / 256.f);
        }
}

// The picture as a player with a colour vision deficiency sees it (Machado, Oliveira and
// Fernandes 2009, full severity), applied in linear light. A null matrix gives greyscale.
Image SimulateVision(const Image& src, const float (*m)[3]) {
    // The sRGB curve to linear light; toSrgb below is its inverse. The matrices and the grey
    // weights are only meant for linear values.
    auto toLinear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    auto toSrgb = [](float v) {
        // The matrices have negative entries, so results can leave 0..1: pure blue under
        // kProtanopia gives a red of about -0.205.
        v = Clamp01(v);
        return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
    };
    Image out(src.Width(), src.Height());
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x) {
            const Rgba c = src.At(x, y);
            const float l[3] = {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
            float r[3];
            for (int i = 0; i < 3; ++i)
                r[i] = m ? m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2]
                         : 0.2126f * l[0] + 0.7152f * l[1] + 0.0722f * l[2];
            // Alpha is passed on as it was; only the colour is simulated.
            out.Blend(x, y, {toSrgb(r[0]), toSrgb(r[1]), toSrgb(r[2]), c.a}, 1);
        }
    return out;
}

// In all three matrices a row gives one output channel from linear red, green and blue. Each row
// sums to 1 within rounding, so greys and white keep their colour; keep that when changing a
// number.
constexpr float kProtanopia[3][3] = {{0.152286f, 1.052583f, -0.204868f},
                                     {0.114503f, 0.786281f, 0.099216f},
                                     {-0.003882f, -0.048116f, 1.051998f}};
constexpr float kDeuteranopia[3][3] = {{0.367322f, 0.860646f, -0.227968f},
                                       {0.280085f, 0.672501f, 0.047413f},
                                       {-0.011820f, 0.042940f, 0.968881f}};
constexpr float kTritanopia[3][3] = {{1.255528f, -0.076749f, -0.178779f},
                                     {-0.078411f, 0.930809f, 0.147602f},
                                     {0.004733f, 0.691367f, 0.303900f}};

}  // namespace

// An existing directory is accepted and sheets of the same name are overwritten. A missing picture
// or a failed write throws, leaving the sheets saved so far in place.
void WritePreviews(const std::vector<PictureAsset>& pictures, const std::string& dir) {
    std::filesystem::create_directories(dir);
    std::map<std::string, const Image*> by;
    // Holds pointers into `pictures`, not copies. If two entries share a path, the later one is
    // used.
    for (const PictureAsset& p : pictures) by[p.path] = &p.image;
    // at() throws for an unknown path, so a renamed picture stops the run instead of leaving a
    // gap.
    auto get = [&](const std::string& path) -> const Image& { return *by.at(path); };

    // One sheet per theme: the game screen as a player sees it (scaled down), then the cells
    // and icons at full size on the theme's own dark ground and on a light one.
    for (const Theme& t : Themes()) {
        const std::string set = "t" + std::to_string(t.number) + "/";
        const Image& lit = get(set + "2.png");
        const Image& unlit = get(set + "3.png");
        Image screen(1080, 1920);
        screen.FillAll(Mix(t.deep, kBlack, 0.5f));
        screen.Draw(get(set + "1.png"), 40, 60, 0.8f);
        // 128 is the 160 pixel icon at 0.8, which gives the same 40 pixel margin as on the left.
        screen.Draw(get(set + "6.png"), 1080 - 40 - 128, 60, 0.8f);
        // Four steps of 250 plus two margins of 40 fill the 1080 width.
        DrawBoard(screen, lit, unlit, 40, 460, 4, 4, 250, 0b0100111001000010u);
        screen.Draw(get(set + "4.png"), 160, 1620);
        screen.Draw(lit, 460, 1620, 160 / 256.f);
        screen.Draw(get(set + "5.png"), 760, 1620);
        Image sheet(1500, 900);
        sheet.FillAll(Mix(t.deep, kBlack, 0.45f));
        // The light ground starts at 520, below the first icon row, which ends at 335 + 160 = 495.
        for (int y = 520; y < 900; ++y)
            for (int x = 0; x < 1500; ++x) sheet.Blend(x, y, Hex(0xe4e7ec), 1);
        // At 0.45 the 1920 high screen becomes 864, leaving 18 pixels above and below in the 900
        // high sheet.
        sheet.Draw(screen, 12, 18, 0.45f);
        sheet.Draw(lit, 540, 20);
        sheet.Draw(unlit, 816, 20);
        DrawBoard(sheet, lit, unlit, 1180, 20, 5, 5, 60, 0b0010001110001000000011011u);
        const char* icons[] = {"1.png", "4.png", "5.png", "6.png"};
        // Each icon is drawn three times: on the dark ground, on the light one, and at half size
        // on the light one.
        for (int i = 0; i < 4; ++i) {
            sheet.Draw(get(set + icons[i]), 540 + 170.f * float(i), 335);
            sheet.Draw(get(set + icons[i]), 540 + 170.f * float(i), 560);
            sheet.Draw(get(set + icons[i]), 540 + 100.f * float(i), 760, 0.5f);
        }
        sheet.Draw(lit, 1240, 560, 0.6f);
        sheet.Draw(unlit, 1240, 720, 0.6f);
        DrawBoard(sheet, lit, unlit, 960, 760, 3, 1, 80, 0b101u);
        Save(sheet, std::filesystem::path(dir) / ("theme" + std::to_string(t.number) + ".png"));
    }

    // Every theme's pair of cells and tip button side by side, small, as a palette check.
    Image palette(12 * 210 + 20, 330);
    palette.FillAll(Hex(0x15171c));
    for (const Theme& t : Themes()) {
        const std::string set = "t" + std::to_string(t.number) + "/";
        // Columns follow the theme's number, counted from 1, not its place in the list. The strip
        // is wide enough for numbers 1 to 12; number 12 starts at 2330.
        const float x = 20 + 210.f * float(t.number - 1);
        palette.Draw(get(set + "2.png"), x, 20, 0.75f);
        palette.Draw(get(set + "3.png"), x, 220 - 20, 0.45f);
        // 110 plus the 96 pixels of the scaled icon is 206, just inside the 210 pixel column.
        palette.Draw(get(set + "6.png"), x + 110, 200, 0.6f);
    }
    Save(palette, std::filesystem::path(dir) / "palette.png");

    // The same strip as seen with protanopia, deuteranopia, tritanopia and no colour at all:
    // lit and unlit must still be told apart at a glance in every row.
    Image vision(palette.Width() / 2, palette.Height() / 2 * 5);
    // The two nulls differ in use: row 0 shows the palette untouched and never reads its entry,
    // while the last one asks SimulateVision for greyscale.
    const float(*matrices[])[3] = {nullptr, kProtanopia, kDeuteranopia, kTritanopia, nullptr};
    for (int row = 0; row < 5; ++row) {
        const Image seen = row == 0 ? palette : SimulateVision(palette, matrices[row]);
        // Half of the 330 high strip is 165, so the rows start at 0, 165, 330, 495 and 660.
        vision.Draw(seen, 0, float(row * palette.Height() / 2), 0.5f);
    }
    Save(vision, std::filesystem::path(dir) / "vision.png");

    // Interface pictures on a dark and a light ground, white and tinted.
    Image ui(1900, 1500);
    ui.FillAll(Hex(0x1d2230));
    // The right half, from x = 950, becomes the light ground; the draws below pair a left position
    // with one on the right.
    for (int y = 0; y < 1500; ++y)
        for (int x = 950; x < 1900; ++x) ui.Blend(x, y, Hex(0x8a93a6), 1);
    ui.Draw(get("ui/panel.png"), 20, 20, 0.5f);
    ui.Draw(get("ui/panel.png"), 980, 20, 0.5f, 1, Hex(0x2f3a56));
    ui.Draw(get("ui/button.png"), 20, 600);
    ui.Draw(get("ui/button.png"), 980, 600, 1, 1, Hex(0xf2a93b));
    ui.Draw(get("ui/button.png"), 20, 760, 0.6f, 1, Hex(0x4f7cd9));
    ui.Draw(get("ui/tipbox.png"), 20, 880, 1);
    ui.Draw(get("ui/star.png"), 500, 20);
    ui.Draw(get("ui/star_empty.png"), 500, 290);
    ui.Draw(get("ui/star.png"), 1460, 20, 0.6f);
    ui.Draw(get("ui/star_empty.png"), 1620, 20, 0.6f);
    ui.Draw(get("ui/particle.png"), 780, 40);
    ui.Draw(get("ui/particle.png"), 780, 120, 1, 1, Hex(0xffd34d));
    ui.Draw(get("ui/hand.png"), 720, 300);
    ui.Draw(get("ui/hand.png"), 1500, 300);
    const char* icons[] = {"close", "next", "restart", "gamecenter", "music", "sound", "start", "tutorial"};
    // The count is written apart from the list, so change both together. At a step of 115 the
    // eighth icon starts at 825, still on the dark half.
    for (int i = 0; i < 8; ++i) {
        ui.Draw(get(std::string("ui/icon_") + icons[i] + ".png"), 20 + 115.f * float(i), 1180, 0.7f);
        ui.Draw(get(std::string("ui/icon_") + icons[i] + ".png"), 980 + 115.f * float(i), 1180, 0.7f, 1,
                Hex(0x1d2230));
        ui.Draw(get(std::string("ui/icon_") + icons[i] + ".png"), 20 + 115.f * float(i), 1320, 0.35f);
    }
    const char* moreIcons[] = {"levels", "lock", "back"};
    for (int i = 0; i < 3; ++i) {
        ui.Draw(get(std::string("ui/icon_") + moreIcons[i] + ".png"), 500 + 115.f * float(i), 600, 0.7f);
        ui.Draw(get(std::string("ui/icon_") + moreIcons[i] + ".png"), 1460 + 115.f * float(i), 600, 0.7f, 1,
                Hex(0x1d2230));
    }
    Save(ui, std::filesystem::path(dir) / "ui.png");

    // Each title appears twice, 25 pixels into the dark half and 25 into the light half, with rows
    // 390 apart.
    Image titles(1900, 1200);
    titles.FillAll(Hex(0x141a2c));
    for (int y = 0; y < 1200; ++y)
        for (int x = 950; x < 1900; ++x) titles.Blend(x, y, Hex(0x5b86e0), 1);
    const char* names[] = {"T/ks4.png", "T/ks5.png", "T/ks6.png"};
    for (int i = 0; i < 3; ++i) {
        titles.Draw(get(names[i]), 25, 20 + 390.f * float(i));
        titles.Draw(get(names[i]), 975, 20 + 390.f * float(i));
    }
    Save(titles, std::filesystem::path(dir) / "titles.png");
}

}  // namespace assetgen
