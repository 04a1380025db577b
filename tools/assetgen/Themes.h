// The colour schemes of the picture sets t1 .. t12, one per ten levels.
#pragma once

#include <string>
#include <vector>

#include "Geometry.h"

namespace assetgen {

struct Theme {
    int number = 0;  // the picture set "t{number}"
    std::string name;
    Rgba deep;    // body of an unlit cell
    Rgba accent;  // the scheme's own hue: rims, glows, icon discs
    Rgba light;   // body of a lit cell

    // The icon disc: the accent, darkened until a near-white glyph on it reads clearly.
    [[nodiscard]] Rgba Disc() const;
    [[nodiscard]] Rgba Glyph() const;
};

[[nodiscard]] const std::vector<Theme>& Themes();

}  // namespace assetgen
