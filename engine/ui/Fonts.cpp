#include "engine/ui/Fonts.h"

#include <filesystem>

#include "engine/Application.h"
#include "engine/Errors.h"
#include "engine/FileIO.h"
#include "engine/SettingsFile.h"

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

// A configured file wins; then the first package found, in an order that keeps screenshots
// the same on machines that have both CJK packages installed.
const Located& Locate() {
    static const Located located = [] {
        const std::string settings = JoinPath(Application::AssetsPath(), "../settings.ini");
        if (std::string file = Fonts::ConfiguredFile(settings); !file.empty()) {
            auto f = Make("Configured", file.c_str(), 0);
            return Located{f, f, f};
        }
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

std::string Fonts::ConfiguredFile(const std::string& settingsPath) {
    if (!FileExists(settingsPath)) return {};
    std::optional<std::string> list;
    try {
        list = SettingsFile::Load(settingsPath).Find("FontFiles");
    } catch (const SettingsError&) {
        return {};  // the deployment settings report their own errors when they are read
    }
    if (!list) return {};
    const std::filesystem::path dir = std::filesystem::path(settingsPath).parent_path();
    size_t pos = 0;
    while (pos <= list->size()) {
        size_t end = list->find(',', pos);
        if (end == std::string::npos) end = list->size();
        std::string name = list->substr(pos, end - pos);
        pos = end + 1;
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        if (name.empty()) continue;
        const std::filesystem::path p(name);
        const std::string file = p.is_absolute() ? name : (dir / p).lexically_normal().string();
        if (FileExists(file)) return file;
    }
    return {};
}

std::shared_ptr<Font> Fonts::Latin() { return Locate().latin; }
std::shared_ptr<Font> Fonts::ChineseSimplified() { return Locate().simplified; }
std::shared_ptr<Font> Fonts::ChineseTraditional() { return Locate().traditional; }

}  // namespace engine
