// engine::sdl::QuerySystemFonts over fontconfig: the families and the language go into one
// pattern, the desktop's own rules (aliases, preferences) are applied, and the best match is
// taken only when it covers the language. The library is loaded when first asked. Where it
// cannot be loaded there is no answer, as on a platform without a font service.
#include <fontconfig/fontconfig.h>

#include <memory>
#include <optional>

#include "engine/Log.h"
#include "engine/backends/sdl/LoadedLibrary.h"
#include "engine/backends/sdl/SystemFonts.h"

namespace engine::sdl {
namespace {

// The functions used, each named without its Fc prefix, from the library loaded at run time.
// clang-format off
#define UNLIT_FONTCONFIG_FUNCTIONS(X) \
    X(InitLoadConfigAndFonts) X(ConfigDestroy) X(Fini) X(PatternCreate) X(PatternDestroy) \
    X(PatternAddString) X(ConfigSubstitute) X(DefaultSubstitute) X(FontMatch) \
    X(PatternGetLangSet) X(LangSetHasLang) X(PatternGetString) X(PatternGetInteger)
// clang-format on
struct Api {
#define UNLIT_FONTCONFIG_SLOT(name) decltype(&Fc##name) name = nullptr;
    UNLIT_FONTCONFIG_FUNCTIONS(UNLIT_FONTCONFIG_SLOT)
#undef UNLIT_FONTCONFIG_SLOT
};

// The library and its configuration, loaded when first asked for and kept until released
// or the process ends. Constant-initialised, so that it is destroyed after everything made
// while the game runs.
struct Loaded {
    std::optional<LoadedLibrary> library;
    Api api;
    FcConfig* config = nullptr;
    bool failed = false;  // the library or its configuration could not be loaded
    constexpr Loaded() = default;
    ~Loaded() { Release(); }

    // Null when fontconfig cannot be had; the reason is logged once.
    FcConfig* Config() {
        if (config || failed) return config;
        library.emplace("libfontconfig.so.1");
#define UNLIT_FONTCONFIG_FIND(name) library->Find(api.name, "Fc" #name);
        UNLIT_FONTCONFIG_FUNCTIONS(UNLIT_FONTCONFIG_FIND)
#undef UNLIT_FONTCONFIG_FIND
        std::string why = library->Why();
        if (why.empty() && !(config = api.InitLoadConfigAndFonts()))
            why = "its configuration cannot be loaded";
        if (config) return config;
        failed = true;
        Unload();
        Log::Raw(LogChannel::Warning, "Fontconfig is not available (" + why +
                                          "): fonts are looked for where the font packages put them.");
        return nullptr;
    }
    void Release() {
        if (config) {
            api.ConfigDestroy(config);
            config = nullptr;
            api.Fini();  // and the caches it mapped
        }
        Unload();
    }
    void Unload() {
        if (library) library->Unload();
        library.reset();
        api = Api{};
    }
};
Loaded g_loaded;
Loaded& Fontconfig() { return g_loaded; }

const FcChar8* Text(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

}  // namespace

void ReleaseSystemFonts() {
    Loaded& loaded = Fontconfig();
    loaded.Release();
}

std::optional<FontMatch> QuerySystemFonts(const FontRequest& request) {
    Loaded& loaded = Fontconfig();
    FcConfig* config = loaded.Config();
    if (!config) return std::nullopt;
    const Api& fc = loaded.api;
    std::unique_ptr<FcPattern, decltype(fc.PatternDestroy)> pattern(fc.PatternCreate(), fc.PatternDestroy);
    if (!pattern) return std::nullopt;
    for (const std::string& family : request.families)
        fc.PatternAddString(pattern.get(), FC_FAMILY, Text(family));
    fc.PatternAddString(pattern.get(), FC_LANG, Text(request.language));
    fc.ConfigSubstitute(config, pattern.get(), FcMatchPattern);
    fc.DefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(fc.PatternDestroy)> match(
        fc.FontMatch(config, pattern.get(), &result), fc.PatternDestroy);
    if (!match) return std::nullopt;
    FcLangSet* covered = nullptr;
    FcChar8* file = nullptr;
    // A face for the language's other territory (zh-cn for zh-tw) lacks its characters.
    if (fc.PatternGetLangSet(match.get(), FC_LANG, 0, &covered) != FcResultMatch ||
        fc.LangSetHasLang(covered, Text(request.language)) != FcLangEqual ||
        fc.PatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    FontMatch out;
    out.file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (fc.PatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) out.face = index;
    FcChar8* family = nullptr;
    if (fc.PatternGetString(match.get(), FC_FAMILY, 0, &family) == FcResultMatch) {
        out.family = reinterpret_cast<const char*>(family);
    }
    return out;
}

}  // namespace engine::sdl
