// engine::sdl::QuerySystemFonts over fontconfig: the families and the language go into one
// pattern, the desktop's own rules (aliases, preferences) are applied, and the best match is
// taken only when it covers the language. Where its configuration cannot be loaded there is
// no answer, as on a platform without a font service.
#include <fontconfig/fontconfig.h>

#include <memory>
#include <optional>
#include <utility>

#include "engine/backends/sdl/SystemFonts.h"
#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

// The configuration, loaded when first asked for and kept until released or the process
// ends. Constant-initialised, so that it is destroyed after everything made while the game
// runs.
struct Loaded {
    FcConfig* config = nullptr;
    bool told = false;  // that the configuration cannot be loaded
    constexpr Loaded() = default;
    ~Loaded() { Release(); }

    // Null when the configuration cannot be loaded; that is logged once.
    FcConfig* Config() {
        if (config) return config;
        config = FcInitLoadConfigAndFonts();
        if (!config && !std::exchange(told, true)) {
            Log::Raw(LogChannel::Warning,
                     "Fontconfig's configuration cannot be loaded: fonts are looked for where the font "
                     "packages put them.");
        }
        return config;
    }
    void Release() {
        if (!config) return;
        FcConfigDestroy(config);
        config = nullptr;
        FcFini();  // and the caches it mapped
    }
};
Loaded g_loaded;

const FcChar8* Text(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

}  // namespace

void ReleaseSystemFonts() { g_loaded.Release(); }

std::optional<FontMatch> QuerySystemFonts(const FontRequest& request) {
    FcConfig* config = g_loaded.Config();
    if (!config) return std::nullopt;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    if (!pattern) return std::nullopt;
    for (const std::string& family : request.families)
        FcPatternAddString(pattern.get(), FC_FAMILY, Text(family));
    FcPatternAddString(pattern.get(), FC_LANG, Text(request.language));
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(config, pattern.get(), &result),
                                                                  FcPatternDestroy);
    if (!match) return std::nullopt;
    FcLangSet* covered = nullptr;
    FcChar8* file = nullptr;
    // A face for the language's other territory (zh-cn for zh-tw) lacks its characters.
    if (FcPatternGetLangSet(match.get(), FC_LANG, 0, &covered) != FcResultMatch ||
        FcLangSetHasLang(covered, Text(request.language)) != FcLangEqual ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    FontMatch out;
    out.file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) out.face = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) == FcResultMatch) {
        out.family = reinterpret_cast<const char*>(family);
    }
    return out;
}

}  // namespace engine::sdl
