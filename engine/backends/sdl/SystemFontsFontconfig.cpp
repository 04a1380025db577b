// engine::sdl::QuerySystemFonts over fontconfig: the families and the language go into one
// pattern, the desktop's own rules (aliases, preferences) are applied, and the best match is
// taken only when it covers the language.
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>
#include <mutex>

#include "engine/FileIO.h"
#include "engine/backends/sdl/SystemFonts.h"

namespace engine::sdl {
namespace {

// The font configuration, loaded when first asked for and kept until released or the
// process ends. Queries may come from a helper thread. Constant-initialised, so that it is
// destroyed after everything made while the game runs.
struct Loaded {
    std::mutex mutex;
    FcConfig* config = nullptr;
    constexpr Loaded() = default;
    ~Loaded() { Release(); }
    void Release() {
        if (!config) return;
        FcConfigDestroy(config);
        config = nullptr;
        FcFini();  // and the caches it mapped
    }
};
Loaded g_loaded;
Loaded& Fontconfig() { return g_loaded; }

const FcChar8* Text(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

std::string Environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// $name when set to an absolute path, else $HOME/fallback, as fontconfig resolves its XDG
// folders; empty without either.
std::string XdgFolder(const char* name, const char* fallback) {
    const std::string v = Environment(name);
    if (!v.empty() && v[0] == '/') return v;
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
// run it on install and removal, and fontconfig itself writes the user's cache when it finds
// a folder changed); the top font folders, for a font dropped into one by hand; the library
// itself; and the variables that choose the default language (the order of the family
// names it answers with). A folder's stamp changes when it gains or loses an entry, a
// file's when it is written. The files answered with are checked by engine::FontCache.
// When the configuration is elsewhere (FONTCONFIG_FILE, FONTCONFIG_PATH, FONTCONFIG_SYSROOT)
// there is no telling what it reads: nothing is kept.
std::string SystemFontsStamp() {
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
#ifdef UNLIT_FONTCONFIG_LIBDIR
    add(UNLIT_FONTCONFIG_LIBDIR "/libfontconfig.so.1");
#endif
    for (const char* path : {"/etc/fonts/fonts.conf", "/etc/fonts/conf.d", "/etc/fonts/local.conf",
                             "/usr/share/fontconfig/conf.avail", "/var/cache/fontconfig", "/usr/share/fonts",
                             "/usr/local/share/fonts"}) {
        add(path);
    }
    if (!config.empty()) {
        add(config + "/fontconfig");
        add(config + "/fontconfig/fonts.conf");
        add(config + "/fontconfig/conf.d");
    }
    if (!cache.empty()) add(cache + "/fontconfig");
    if (!data.empty()) add(data + "/fonts");
    if (!home.empty()) {
        for (const char* legacy : {"/.fonts.conf", "/.fonts.conf.d", "/.fontconfig", "/.fonts"})
            add(home + legacy);
    }
    return stamp;
}

std::optional<FontMatch> QuerySystemFonts(const FontRequest& request) {
    Loaded& loaded = Fontconfig();
    std::lock_guard lock(loaded.mutex);
    if (!loaded.config) loaded.config = FcInitLoadConfigAndFonts();
    FcConfig* config = loaded.config;
    if (!config) return std::nullopt;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), &FcPatternDestroy);
    if (!pattern) return std::nullopt;
    for (const std::string& family : request.families)
        FcPatternAddString(pattern.get(), FC_FAMILY, Text(family));
    FcPatternAddString(pattern.get(), FC_LANG, Text(request.language));
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(config, pattern.get(), &result),
                                                                  &FcPatternDestroy);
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
