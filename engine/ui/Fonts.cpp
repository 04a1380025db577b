#include "engine/ui/Fonts.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/files/FileIO.h"
#include "engine/files/SettingsFile.h"
#include "engine/runtime/Application.h"

namespace engine {
namespace {

struct State {
    FontService service;
    std::optional<Fonts::Located> located;  // looked up when a text first needs a font
};

State& S() { return Engine::Current().Context().Get<State>(); }

struct Candidate {
    const char* family;
    const char* file;
    int face;
};

constexpr const char* kWqy = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kNotoOpenType = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kNotoTrueType = "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Where the Debian font packages put their files, for a platform without a font service.
// The first package found wins, in an order that keeps screenshots the same on machines that
// have both CJK packages installed.
const Candidate kLatinFiles[] = {{"WenQuanYi Micro Hei", kWqy, 0},
                                 {"Noto Sans CJK SC", kNotoOpenType, 2},
                                 {"Noto Sans CJK SC", kNotoTrueType, 2},
                                 {"DejaVu Sans", kDejaVu, 0}};
const Candidate kSimplifiedFiles[] = {{"WenQuanYi Micro Hei", kWqy, 0},
                                      {"Noto Sans CJK SC", kNotoOpenType, 2},
                                      {"Noto Sans CJK SC", kNotoTrueType, 2}};
const Candidate kTraditionalFiles[] = {{"WenQuanYi Micro Hei", kWqy, 0},
                                       {"Noto Sans CJK TC", kNotoOpenType, 3},
                                       {"Noto Sans CJK TC", kNotoTrueType, 3}};

template <size_t N>
std::optional<FontMatch> Find(const FontRequest& request, const Candidate (&files)[N], const FontQuery& query,
                              bool packagePaths) {
    if (query) {
        if (auto match = query(request)) return match;
    }
    if (!packagePaths) return std::nullopt;
    for (const Candidate& c : files) {
        if (FileExists(c.file)) return FontMatch{c.family, c.file, c.face};
    }
    return std::nullopt;
}

// One font object per face, however many scripts it serves.
std::shared_ptr<Font> Make(const FontMatch& m, const std::vector<std::shared_ptr<Font>>& made) {
    for (const auto& f : made) {
        if (f->file == m.file && f->face == m.face) return f;
    }
    auto f = std::make_shared<Font>();
    f->name = m.family;
    f->file = m.file;
    f->face = m.face;
    return f;
}

// The configured file of the settings at `path`, read through `load`.
template <class Load>
std::string ConfiguredFileIn(const std::string& path, Load load) {
    if (!FileExists(path)) return {};
    try {
        return Fonts::ConfiguredFile(load(path));
    } catch (const SettingsError&) {
        return {};  // the deployment settings report their own errors when they are read
    }
}

// The settings file beside the assets is read once: the framework reads the same.
std::string GameConfiguredFile() {
    return ConfiguredFileIn(JoinPath(Application::AssetsPath(), "../settings.ini"),
                            [](const std::string& p) { return *SettingsFile::LoadOnce(p); });
}

// A configured file (the browser build ships its own) wins over everything the platform has.
Fonts::Located LookUp(const FontService& service, const std::string& configured) {
    if (!configured.empty()) {
        std::vector<std::shared_ptr<Font>> made;
        auto f = Make(FontMatch{"Configured", configured, 0}, made);
        return Fonts::Located{f, f, f};
    }
    return Fonts::Locate(service.query);
}

// Looked up when a text first needs a font, then kept while the engine runs.
const Fonts::Located& Cached() {
    State& s = S();
    if (!s.located) {
        s.located = LookUp(s.service, GameConfiguredFile());
        if (s.service.done) s.service.done();
    }
    return *s.located;
}

}  // namespace

void Fonts::SetSystemService(FontService service) { S().service = std::move(service); }

const FontRequest& Fonts::LatinRequest() {
    static const FontRequest r{{"WenQuanYi Micro Hei", "Noto Sans CJK SC", "DejaVu Sans", "sans-serif"},
                               "en"};
    return r;
}
const FontRequest& Fonts::SimplifiedRequest() {
    static const FontRequest r{{"WenQuanYi Micro Hei", "Noto Sans CJK SC", "sans-serif"}, "zh-cn"};
    return r;
}
const FontRequest& Fonts::TraditionalRequest() {
    static const FontRequest r{{"WenQuanYi Micro Hei", "Noto Sans CJK TC", "sans-serif"}, "zh-tw"};
    return r;
}

Fonts::Located Fonts::Locate(const FontQuery& query, bool packagePaths) {
    std::vector<std::shared_ptr<Font>> made;
    auto locate = [&](const char* script, std::optional<FontMatch> match) -> std::shared_ptr<Font> {
        if (!match) {
            Log::Raw(LogChannel::Warning, std::string("No installed font covers ") + script +
                                              ": its texts show as empty boxes. Install fonts-wqy-microhei "
                                              "or fonts-noto-cjk.");
            return nullptr;
        }
        made.push_back(Make(*match, made));
        return made.back();
    };
    Located l;
    l.latin = locate("Latin", Find(LatinRequest(), kLatinFiles, query, packagePaths));
    if (!l.latin) l.latin = Make(FontMatch{"none", "", 0}, made);
    // Without a Chinese face, a Chinese text's Latin letters and digits still read.
    l.simplified =
        locate("Simplified Chinese", Find(SimplifiedRequest(), kSimplifiedFiles, query, packagePaths));
    if (!l.simplified) l.simplified = l.latin;
    l.traditional =
        locate("Traditional Chinese", Find(TraditionalRequest(), kTraditionalFiles, query, packagePaths));
    if (!l.traditional) l.traditional = l.latin;
    return l;
}

Fonts::Located Fonts::LocateForGame(const FontService& service, const std::string& settingsPath) {
    return LookUp(service, ConfiguredFile(settingsPath));
}

std::string Fonts::ConfiguredFile(const std::string& settingsPath) {
    return ConfiguredFileIn(settingsPath, [](const std::string& p) { return SettingsFile::Load(p); });
}

std::string Fonts::ConfiguredFile(const SettingsFile& settings) {
    const std::optional<std::string> list = settings.Find("FontFiles");
    if (!list) return {};
    const std::filesystem::path dir = std::filesystem::path(settings.Origin()).parent_path();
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

std::shared_ptr<Font> Fonts::Latin() { return Cached().latin; }
std::shared_ptr<Font> Fonts::ChineseSimplified() { return Cached().simplified; }
std::shared_ptr<Font> Fonts::ChineseTraditional() { return Cached().traditional; }

}  // namespace engine
