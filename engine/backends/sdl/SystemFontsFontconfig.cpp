// engine::sdl::QuerySystemFonts over fontconfig: the families and the language go into one
// pattern, the desktop's own rules (aliases, preferences) are applied, and the best match is
// taken only when it covers the language. The library is loaded only when asked: a launch
// that finds the answers in the font cache never maps it, nor its configuration and caches.
// Where it cannot be loaded there is no answer, as on a platform without a font service.
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/FileIO.h"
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
// or the process ends. Queries may come from a helper thread. Constant-initialised, so that
// it is destroyed after everything made while the game runs.
struct Loaded {
    std::mutex mutex;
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

std::string Environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// $name when set, else $HOME/fallback, as fontconfig resolves its XDG folders; empty without
// either.
std::string XdgFolder(const char* name, const char* fallback) {
    const std::string v = Environment(name);
    if (!v.empty()) return v;
    const std::string home = Environment("HOME");
    return home.empty() ? "" : home + "/" + fallback;
}

}  // namespace

void ReleaseSystemFonts() {
    Loaded& loaded = Fontconfig();
    std::lock_guard lock(loaded.mutex);
    loaded.Release();
}

// What fontconfig's answer follows, as Debian's configuration sets it up: the configuration
// (the main file, the rules linked from conf.d, the files they link to, which the package
// replaces on upgrade, the administrator's local.conf, the user's own files and folders);
// its cache folders, which fc-cache rewrites whenever fonts come or go (the font packages
// run it on install and removal); the system font folder, for what fc-cache has not seen;
// the local and the user's font folders with every folder inside them, since fonts dropped
// there by hand are found only by fontconfig's own scan, which a launch answered from the
// cache never runs; the library itself; and the variables that choose the default language
// (the order of the family names it answers with). A folder's stamp changes when it gains,
// loses or renames an entry, a file's when it is written. The files answered with are
// checked by engine::FontCache. About two dozen stat calls, 20 us. When the configuration
// is elsewhere (FONTCONFIG_FILE, FONTCONFIG_PATH, FONTCONFIG_SYSROOT), or a hand-kept font
// folder holds more folders than is cheap to look at, nothing is kept.
std::string SystemFontsStamp() {
    {
        Loaded& loaded = Fontconfig();
        std::lock_guard lock(loaded.mutex);
        if (loaded.failed) return {};
    }
    for (const char* v : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) {
        if (!Environment(v).empty()) return {};
    }
    const std::string home = Environment("HOME");
    const std::string config = XdgFolder("XDG_CONFIG_HOME", ".config");
    const std::string cache = XdgFolder("XDG_CACHE_HOME", ".cache");
    const std::string data = XdgFolder("XDG_DATA_HOME", ".local/share");
    std::string stamp = "fontconfig 1";
    for (const char* v : {"FC_LANG", "LC_ALL", "LC_CTYPE", "LANG", "LANGUAGE"}) {
        stamp += std::string("\n") + v + "=" + Environment(v);
    }
    auto add = [&](const std::string& path) {
        if (!path.empty()) stamp += "\n" + path + " " + FileStamp(path);
    };
    constexpr int kMostHandKeptFolders = 16;
    int handKept = 0;
    auto addTree = [&](const std::string& root) {
        if (root.empty()) return;
        add(root);
        std::error_code ec;
        for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (!it->is_directory(ec)) continue;
            if (++handKept > kMostHandKeptFolders) return;
            add(it->path().string());
        }
    };
#ifdef UNLIT_FONTCONFIG_LIBDIR
    add(UNLIT_FONTCONFIG_LIBDIR "/libfontconfig.so.1");
#endif
    for (const char* path :
         {"/etc/fonts/fonts.conf", "/etc/fonts/conf.d", "/etc/fonts/local.conf",
          "/usr/share/fontconfig/conf.avail", "/var/cache/fontconfig", "/usr/share/fonts"}) {
        add(path);
    }
    addTree("/usr/local/share/fonts");
    if (!config.empty()) {
        add(config + "/fontconfig");
        add(config + "/fontconfig/fonts.conf");
        add(config + "/fontconfig/conf.d");
    }
    if (!cache.empty()) add(cache + "/fontconfig");
    if (!data.empty()) addTree(data + "/fonts");
    if (!home.empty()) {
        for (const char* legacy : {"/.fonts.conf", "/.fonts.conf.d", "/.fontconfig"}) add(home + legacy);
        addTree(home + "/.fonts");
    }
    return handKept <= kMostHandKeptFolders ? stamp : std::string();
}

std::optional<FontMatch> QuerySystemFonts(const FontRequest& request) {
    Loaded& loaded = Fontconfig();
    std::lock_guard lock(loaded.mutex);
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
