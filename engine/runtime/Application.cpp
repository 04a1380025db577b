/*
 * Keeps the settings a running game shares and works out the ones that depend on the machine: its
 * folders and its language. The settings live in one State taken from the current engine's
 * context, and the Application functions read and write it through S(). The two paths are filled
 * in on first request unless set beforehand. The claim on the data folder is decided once and
 * remembered, and changing the folder or the guard discards it. The language functions hold no
 * state: LocaleFromEnvironment yields a locale, which SystemLanguageFromLocale can turn into an
 * enumeration value.
 */
#include "engine/runtime/Application.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/files/FileIO.h"

#include "engine/core/Numbers.h"

namespace engine {
namespace {

// Indexed by the value of SystemLanguage, so the order must follow the enumeration exactly: entry
// 10 is "English", as SystemLanguage::English is 10. A name inserted or moved here alone would
// shift both naming and parsing.
constexpr const char* kNames[] = {"Afrikaans",
                                  "Arabic",
                                  "Basque",
                                  "Belarusian",
                                  "Bulgarian",
                                  "Catalan",
                                  "Chinese",
                                  "Czech",
                                  "Danish",
                                  "Dutch",
                                  "English",
                                  "Estonian",
                                  "Faroese",
                                  "Finnish",
                                  "French",
                                  "German",
                                  "Greek",
                                  "Hebrew",
                                  "Hungarian",
                                  "Icelandic",
                                  "Indonesian",
                                  "Italian",
                                  "Japanese",
                                  "Korean",
                                  "Latvian",
                                  "Lithuanian",
                                  "Norwegian",
                                  "Polish",
                                  "Portuguese",
                                  "Romanian",
                                  "Russian",
                                  "SerboCroatian",
                                  "Slovak",
                                  "Slovenian",
                                  "Spanish",
                                  "Swedish",
                                  "Thai",
                                  "Turkish",
                                  "Ukrainian",
                                  "Vietnamese",
                                  "ChineseSimplified",
                                  "ChineseTraditional",
                                  "Unknown"};
constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));

// Three situations: not tried yet, tried and granted, tried and refused. `lock` is filled only
// when the lock file decides; under a guard it stays null even when the claim is granted, so
// `granted` is what to ask. Assigning a fresh Claim destroys the lock held.
struct Claim {
    bool tried = false;
    bool granted = false;
    std::unique_ptr<FolderLock> lock;
};

// The path and failure getters return references to the strings in here, so a later setter changes
// what an earlier caller's reference shows.
struct State {
    std::string dataPath;
    Claim claim;
    std::function<bool(std::string*)> guard;
    std::string assetsPath;
    SystemLanguage language = SystemLanguage::English;
    int frameRate = 60;
    bool reducedMotion = false;
    bool quit = false;
    std::string failure;
};

State& S() noexcept { return Engine::Current().Context().Get<State>(); }

// With XDG_DATA_HOME=/data this gives /data/unlit; with only HOME=/home/x,
// /home/x/.local/share/unlit. With neither, it is a folder relative to the working directory.
std::string DefaultDataPath() {
    if (std::string data = Application::XdgFolder("XDG_DATA_HOME", ".local/share"); !data.empty())
        return data + "/unlit";
    return "unlit-data";
}

}  // namespace

SystemLanguage Application::GetSystemLanguage() noexcept { return S().language; }
void Application::SetSystemLanguage(SystemLanguage language) noexcept { S().language = language; }
bool Application::ReducedMotion() noexcept { return S().reducedMotion; }
void Application::SetReducedMotion(bool reduced) noexcept { S().reducedMotion = reduced; }
int Application::TargetFrameRate() noexcept { return S().frameRate; }
void Application::SetTargetFrameRate(int fps) noexcept { S().frameRate = fps; }

void Application::Quit() noexcept {
    S().quit = true;
    Redraw::Mark();
}

bool Application::QuitRequested() noexcept { return S().quit; }

// The failure goes together with the flag: Fail keeps an earlier reason, so one left behind would
// hide the reason of a later failure.
void Application::ClearQuit() noexcept {
    S().quit = false;
    S().failure.clear();
}

void Application::Fail(std::string reason) {
    State& s = S();
    // An empty reason still asks to quit but fills nothing, so a later reason that has text is
    // kept.
    if (s.failure.empty()) s.failure = std::move(reason);
    s.quit = true;
}

const std::string& Application::Failure() noexcept { return S().failure; }

const char* SystemLanguageName(SystemLanguage language) noexcept {
    const int i = static_cast<int>(language);
    // The range check is needed because ParseSystemLanguage accepts numbers outside the
    // enumeration.
    return i >= 0 && i < kCount ? kNames[i] : "";
}

// Names are tried before numbers, and `out` is left untouched on failure. A number is not checked
// against the enumeration: "10" gives English, while "99" succeeds with a value that
// SystemLanguageName answers with an empty text.
bool ParseSystemLanguage(const std::string& text, SystemLanguage& out) noexcept {
    for (int i = 0; i < kCount; ++i) {
        if (text == kNames[i]) {
            out = static_cast<SystemLanguage>(i);
            return true;
        }
    }
    // A number is taken as the language's number, as an enumeration parse does; blanks
    // around it and a sign are accepted.
    int n = 0;
    if (ParseInt(text, n, true) != NumberError::None) return false;
    out = static_cast<SystemLanguage>(n);
    return true;
}

SystemLanguage SystemLanguageFromLocale(const std::string& locale) noexcept {
    std::string l = locale;
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 127 would be where char is signed.
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return std::tolower(c); });
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    auto starts = [&](const char* p) { return l.rfind(p, 0) == 0; };
    // Chinese is settled before the table because script or region decides, not the language code:
    // "zh-Hant-TW" and "zh_HK" are traditional, "zh_CN" and a bare "zh" simplified. The plain
    // Chinese value is never returned.
    if (starts("zh")) {
        const bool traditional = l.find("hant") != std::string::npos || l.find("_tw") != std::string::npos ||
                                 l.find("-tw") != std::string::npos || l.find("_hk") != std::string::npos ||
                                 l.find("-hk") != std::string::npos || l.find("_mo") != std::string::npos ||
                                 l.find("-mo") != std::string::npos;
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    // Several codes may share a language, as nb, nn and no do. Codes must be lower case and two
    // letters long, since the loop below looks for the separator at index 2.
    static constexpr struct {
        const char* code;
        SystemLanguage lang;
    } kCodes[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
        {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
        {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
        {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese},
    };
    for (const auto& c : kCodes) {
        // The code must end where the match does, or "fil_PH" would be taken for Finnish by its
        // "fi". The size test comes first, so l[2] is read only when there is more than the code.
        if (starts(c.code) && (l.size() == 2 || l[2] == '_' || l[2] == '-' || l[2] == '.')) { return c.lang; }
    }
    // This is also where "C" ends up, the answer LocaleFromEnvironment gives for an untranslated
    // locale.
    return SystemLanguage::Unknown;
}

std::string LocaleFromEnvironment(EnvironmentLookup lookup) {
    auto get = [lookup](const char* name) -> std::string {
        // A null from `lookup` becomes an empty text, so an unset variable and an empty one are
        // treated alike and the search moves on to the next.
        const char* v = lookup(name);
        return v ? v : "";
    };
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (locale = get(name); !locale.empty()) break;
    }
    if (locale.empty()) return {};
    // gettext ignores LANGUAGE under the plain C locale only: C.UTF-8 takes it, as the
    // desktop's own programs then do.
    if (locale == "C" || locale == "POSIX") return "C";
    const std::string preferences = get("LANGUAGE");
    for (size_t start = 0; start < preferences.size();) {
        // Without a further colon, find gives npos and min turns that into the end of the text, so
        // the last entry is taken whole. Empty entries are skipped: in "::de:en" the first two
        // rounds find nothing and the third returns "de".
        const size_t end = std::min(preferences.find(':', start), preferences.size());
        if (end > start) return preferences.substr(start, end - start);
        start = end + 1;
    }
    // Has to come after LANGUAGE: C.UTF-8 with LANGUAGE=de gives "de", and only without an entry
    // does it become "C".
    if (locale.rfind("C.", 0) == 0) return "C";
    return locale;
}

const std::string& Application::PersistentDataPath() {
    if (S().dataPath.empty()) S().dataPath = DefaultDataPath();
    std::error_code ec;
    // Runs at every call, so a folder removed meanwhile is made again. An error is dropped here
    // and the path returned regardless; CheckPersistentDataPath is the one that reports it.
    std::filesystem::create_directories(S().dataPath, ec);
    return S().dataPath;
}

void Application::SetPersistentDataPath(std::string path) {
    // Setting the same path again keeps the claim, whether granted or refused. Paths are compared
    // as text, so "data" and "data/" count as different folders.
    if (path != S().dataPath) S().claim = {};
    S().dataPath = std::move(path);
}

std::string Application::XdgFolder(const char* name, const char* fallback) {
    // Testing the first character for a slash also turns away an empty value.
    if (const char* xdg = std::getenv(name); xdg && xdg[0] == '/') return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/" + fallback;
    return {};
}

std::string Application::CheckPersistentDataPath() {
    const std::string& path = PersistentDataPath();  // made, when it can be
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) return {};
    if (!std::filesystem::exists(status)) {
        // PersistentDataPath discarded its error, so the making is tried once more to obtain a
        // message to show.
        std::filesystem::create_directories(path, ec);
        return ec ? "it cannot be made: " + ec.message() : "it cannot be made";
    }
    return "it is not a folder";
}

bool Application::ClaimPersistentDataPath() {
    // A refusal is remembered as well as a grant, so the warning below is logged once per claim
    // and not at each call.
    if (S().claim.tried) return S().claim.granted;
    S().claim.tried = true;
    std::string why;
    if (S().guard) {
        S().claim.granted = S().guard(&why);
    } else {
        // PersistentDataPath makes the folder before the lock file is sought inside it.
        S().claim.lock = FolderLock::TryAcquire(JoinPath(PersistentDataPath(), "lock"), &why);
        S().claim.granted = S().claim.lock != nullptr;
    }
    if (!S().claim.granted) {
        Log::Raw(LogChannel::Warning, "The data folder " + PersistentDataPath() +
                                          " is in use by another game (" + why + "): nothing will be saved.");
    }
    return S().claim.granted;
}

void Application::SetDataFolderGuard(std::function<bool(std::string* why)> guard) {
    S().guard = std::move(guard);
    // An answer obtained under the former rule no longer counts: the next claim asks the new
    // guard, or the lock file again when `guard` is empty.
    S().claim = {};
}

const std::string& Application::AssetsPath() {
    // The environment is consulted only while no path is stored; after that, changes to
    // UNLIT_ASSETS have no effect. Setting an empty path makes the next call look again.
    if (S().assetsPath.empty()) {
        if (const char* env = std::getenv("UNLIT_ASSETS"); env && *env) S().assetsPath = env;
        else S().assetsPath = "assets";
    }
    return S().assetsPath;
}

void Application::SetAssetsPath(std::string path) { S().assetsPath = std::move(path); }

std::string Application::LocateAssetsPath() {
    // The executable's own folder first: an installed game started from a folder that
    // happens to hold some other "assets" must still find its own.
    std::error_code ec;
    // Where /proc is not available this sets `ec`, and the search goes on with the working
    // directory.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (std::string beside = AssetsPathBeside(exe.string()); !beside.empty()) return beside;
    }
    if (std::filesystem::is_directory("assets", ec)) return "assets";
#ifdef UNLIT_SOURCE_DIR
    // A build folder outside the source tree: the sources it was built from.
    if (std::filesystem::is_directory(UNLIT_SOURCE_DIR "/assets", ec)) return UNLIT_SOURCE_DIR "/assets";
#endif
    return "";
}

std::string Application::AssetsPathBeside(const std::string& executable) {
    const std::filesystem::path bin = std::filesystem::path(executable).parent_path();
    // The installed layout first: it is what a packaged game has; the build tree is a developer's.
    const std::filesystem::path candidates[] = {bin / ".." / "share" / "unlit" / "assets",
                                                bin / ".." / ".." / "assets"};
    for (const auto& candidate : candidates) {
        std::error_code ec;
        if (std::filesystem::is_directory(candidate, ec)) {
            // Resolves the ".." steps, so /opt/bin/../share/unlit/assets is returned as
            // /opt/share/unlit/assets when no links are involved. If that fails, the unresolved
            // path is returned, as it was just found to be a folder.
            const auto canonical = std::filesystem::weakly_canonical(candidate, ec);
            return ec ? candidate.string() : canonical.string();
        }
    }
    return {};
}

}  // namespace engine
