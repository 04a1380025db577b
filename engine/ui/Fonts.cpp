#include "engine/ui/Fonts.h"

#include "engine/FileIO.h"

namespace engine {
namespace {

struct Located {
    std::shared_ptr<Font> latin, simplified, traditional;
};

std::shared_ptr<Font> Make(const char* name, const char* file, int face) {
    auto f = std::make_shared<Font>();
    f->name = name;
    f->file = file;
    f->face = face;
    return f;
}

// The first package found wins, in an order that keeps screenshots the same on machines
// that have both CJK packages installed.
const Located& Locate() {
    static const Located located = [] {
        constexpr const char* kWqy = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
        constexpr const char* kNoto[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                         "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc"};
        constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        if (FileExists(kWqy)) {
            auto f = Make("WenQuanYi Micro Hei", kWqy, 0);
            return Located{f, f, f};
        }
        for (const char* noto : kNoto) {
            if (FileExists(noto)) {
                auto sc = Make("Noto Sans CJK SC", noto, 2);
                return Located{sc, sc, Make("Noto Sans CJK TC", noto, 3)};
            }
        }
        // Without a CJK package Chinese shows as missing glyphs, but Latin text still reads.
        auto f = Make("DejaVu Sans", FileExists(kDejaVu) ? kDejaVu : "", 0);
        return Located{f, f, f};
    }();
    return located;
}

}  // namespace

std::shared_ptr<Font> Fonts::Latin() { return Locate().latin; }
std::shared_ptr<Font> Fonts::ChineseSimplified() { return Locate().simplified; }
std::shared_ptr<Font> Fonts::ChineseTraditional() { return Locate().traditional; }

}  // namespace engine
