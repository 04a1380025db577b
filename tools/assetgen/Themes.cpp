/*
 * Holds the fixed table of colour schemes and derives the icon colours from it. Disc measures its
 * contrast against Glyph, so a change to the glyph's tint also moves the discs.
 */
#include "Themes.h"

namespace assetgen {

Rgba Theme::Disc() const {
    // A glyph on a button must stand out for every player, so require 3.5:1 against it.
    Rgba disc = accent;
    // Each step blends in another 0.12 of the deep colour. The limit of 20 ends the search even if
    // the ratio is never reached.
    for (int i = 0; i < 20 && ContrastRatio(disc, Glyph()) < 3.5f; ++i) disc = Mix(disc, deep, 0.12f);
    return disc;
}

Rgba Theme::Glyph() const { return Mix(kWhite, light, 0.25f); }

// Built once, on the first call; the reference stays valid until the program ends.
const std::vector<Theme>& Themes() {
    static const std::vector<Theme> themes = {
        {1, "dusk blue", Hex(0x1b2544), Hex(0x5b86e0), Hex(0xd6e4ff)},
        {2, "teal", Hex(0x0c2e33), Hex(0x1fa89f), Hex(0xc4f3ec)},
        {3, "amber", Hex(0x3a230e), Hex(0xe8961c), Hex(0xffe6ad)},
        {4, "violet", Hex(0x281840), Hex(0x8d5bdc), Hex(0xe8d8ff)},
        {5, "forest", Hex(0x12301d), Hex(0x3f9f59), Hex(0xd3f2c8)},
        {6, "coral", Hex(0x3d1b1a), Hex(0xf0705f), Hex(0xffdad0)},
        {7, "slate", Hex(0x21272f), Hex(0x6e8298), Hex(0xe1e8f0)},
        {8, "rose", Hex(0x3a1528), Hex(0xe0609b), Hex(0xffd7e9)},
        {9, "ocean", Hex(0x0a2240), Hex(0x2279cc), Hex(0xc7e5ff)},
        {10, "sand", Hex(0x3a2e1c), Hex(0xc9a467), Hex(0xfff0d0)},
        {11, "mint", Hex(0x10332a), Hex(0x45c99d), Hex(0xd2fbe9)},
        {12, "night", Hex(0x0c0e1f), Hex(0x5c61d1), Hex(0xfff2c4)},
    };
    return themes;
}

}  // namespace assetgen
