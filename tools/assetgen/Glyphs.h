// The icon glyphs, drawn as shapes: each fits a square of half size `size` about `centre`.
#pragma once

#include "Shapes.h"

namespace assetgen {

enum class GlyphKind {
    Back,        // arrow to the left
    Next,        // arrow to the right
    Restart,     // circular arrow
    Bulb,        // light bulb: help / hint
    Gear,        // settings
    Close,       // cross
    GameCenter,  // trophy
    Music,       // two beamed notes
    Sound,       // speaker with waves
    Start,       // play triangle
    Tutorial,    // question mark
    Levels,      // a board of three by three tiles: the level screen
    Lock,        // padlock: a level not yet open
    Undo,        // an arrow bending back over the top: take back the last tap
};

[[nodiscard]] Sdf Glyph(GlyphKind kind, Vec2 centre, float size);

}  // namespace assetgen
