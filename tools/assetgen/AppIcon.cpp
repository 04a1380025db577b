// The application icon the desktop shows: the tutorial's 3 x 3 board, its cross lit, on the
// first theme's colours. Drawn at each size rather than scaled, so the small ones stay sharp.
#include "Paint.h"
#include "Pictures.h"

namespace assetgen {

using namespace shape;

Image DrawAppIcon(int size) {
    const Theme& t = Themes().front();
    const float s = float(size) / 64.f;  // the design is laid out on a 64-unit square
    Image image(size, size);
    const Vec2 centre{size / 2.f, size / 2.f};
    const Sdf plate = Box(centre, Vec2{30 * s, 30 * s}, 12 * s);
    Fill(image, plate,
         LinearGradient({0, 0}, Mix(t.deep, t.accent, 0.2f), {0, float(size)}, Mix(t.deep, kBlack, 0.25f)));
    Fill(image, Outline(plate, 0.6f * s), Mix(t.accent, t.deep, 0.3f).WithAlpha(0.8f));
    const float pitch = 16.5f * s, half = 7.f * s;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Vec2 c = centre + Vec2{float(col - 1) * pitch, float(row - 1) * pitch};
            const Sdf tile = Box(c, Vec2{half, half}, 2.8f * s);
            const bool lit = (row == 1 || col == 1);
            if (lit) {
                Glow(image, tile, t.accent.WithAlpha(0.5f), 2.5f * s);
                Fill(image, tile,
                     RadialGradient(c, half * 1.5f,
                                    {{0.f, kWhite}, {0.6f, t.light}, {1.f, Mix(t.light, t.accent, 0.5f)}}));
            } else {
                Fill(image, tile, Mix(t.deep, kBlack, 0.35f));
                Fill(image, Outline(tile, 0.5f * s), Mix(t.deep, t.accent, 0.35f));
            }
        }
    }
    return image;
}

}  // namespace assetgen
