// Lettering through FreeType: one face of a font file, drawn into coverage masks.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Paint.h"

namespace assetgen {

class FontFace {
public:
    FontFace(const std::string& path, int faceIndex);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    struct Extent {
        float width = 0;   // pen advance of the whole line
        float top = 0;     // highest ink above the baseline (positive up)
        float bottom = 0;  // lowest ink below the baseline (positive down)
    };
    // How a line of UTF-8 text measures at `pixelSize` with `tracking` extra pixels per letter.
    [[nodiscard]] Extent Measure(std::string_view text, float pixelSize, float tracking) const;
    // Draws the line with its pen starting at (x, baseline). `embolden` thickens the strokes by
    // that many pixels; `grow` adds an outer border of that width (for outlines).
    void Draw(Mask& mask, std::string_view text, float x, float baseline, float pixelSize, float tracking,
              float embolden = 0, float grow = 0) const;

private:
    struct Library;
    std::unique_ptr<Library> m_library;
};

}  // namespace assetgen
