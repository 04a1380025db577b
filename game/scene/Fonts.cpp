#include "game/scene/Fonts.h"

#include <filesystem>
#include <string>

namespace scene {
namespace {

constexpr const char* kNoto = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kWqy = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

bool Exists(const char* path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Noto Sans CJK holds one face per region (2: Simplified, 3: Traditional); WenQuanYi Micro
// Hei has one face that covers both.
std::shared_ptr<engine::Font> Make(const char* name, int notoFace) {
    auto f = std::make_shared<engine::Font>();
    f->name = name;
    if (Exists(kNoto)) {
        f->file = kNoto;
        f->face = notoFace;
    } else {
        f->file = kWqy;
        f->face = 0;
    }
    return f;
}

}  // namespace

std::shared_ptr<engine::Font> LatinFont() {
    static auto f = Make("Latin", 2);
    return f;
}

std::shared_ptr<engine::Font> SimplifiedFont() {
    static auto f = Make("ChineseSimplified", 2);
    return f;
}

std::shared_ptr<engine::Font> TraditionalFont() {
    static auto f = Make("ChineseTraditional", 3);
    return f;
}

}  // namespace scene
