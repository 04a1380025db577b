// The application: where the per-user data and the assets live, the system language and
// the target frame rate. The backend fills in what it learns from the platform; tests and
// the --data-dir flag override it.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Redraw.h"

namespace engine {

// The platform's enumeration of system languages (numbers as the platform assigns them).
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// The language's name ("English"), or an empty text for a number outside the enumeration.
[[nodiscard]] const char* SystemLanguageName(SystemLanguage language) noexcept;
// Exact, case-sensitive name, or a decimal number taken as the language's number. False
// when `text` is neither.
[[nodiscard]] bool ParseSystemLanguage(const std::string& text, SystemLanguage& out) noexcept;
// From a locale such as "zh_CN", "zh-Hant-TW", "en_US.UTF-8".
[[nodiscard]] SystemLanguage SystemLanguageFromLocale(const std::string& locale) noexcept;
// The locale a desktop program's messages follow, from the environment as GNU gettext reads
// it: the first of LC_ALL, LC_MESSAGES and LANG that is set; when that is not exactly "C"
// or "POSIX", the first entry of LANGUAGE (a colon-separated list of preferences) comes
// before it (so C.UTF-8 takes LANGUAGE). "C" when that locale is C, POSIX or, without a
// LANGUAGE entry, C.anything (untranslated); empty when none is set, for the platform to
// decide.
using EnvironmentLookup = const char* (*)(const char* name);
[[nodiscard]] std::string LocaleFromEnvironment(EnvironmentLookup lookup);

class Application {
public:
    // Per-user data directory (saves, preferences). Created on first use.
    [[nodiscard]] static const std::string& PersistentDataPath();
    // Changing the folder gives up the claim on the old one.
    static void SetPersistentDataPath(std::string path);
    // One game per data folder: an exclusive lock (flock) on the file "lock" in it, taken
    // at the first call and held until the process ends or the folder changes. True while
    // this process holds it. When another process holds it the answer stays false for this
    // folder, even after the other ends: what this one read at start may be older than what
    // the other saved since, so it must not save over it.
    [[nodiscard]] static bool ClaimPersistentDataPath();
    // Where the platform itself tells games apart (a browser's tabs share one storage and no
    // lock file), its answer replaces the lock file's: true when this game may use the data
    // folder, else false with the reason in `why`. Set before the first claim.
    static void SetDataFolderGuard(std::function<bool(std::string* why)> guard);

    // Folder holding the game's resources ("map", "il8n/English", "t1/2.png", ...).
    [[nodiscard]] static const std::string& AssetsPath();
    static void SetAssetsPath(std::string path);
    // The resources folder for a program that was not told where it is: the one beside the
    // running executable (see AssetsPathBeside), else ./assets, else the source tree's the
    // binary was built from. Empty when there is none.
    [[nodiscard]] static std::string LocateAssetsPath();
    // The resources folder of an executable at `executable`: installed,
    // <prefix>/bin/x -> <prefix>/share/unlit/assets, or in a build tree inside the sources,
    // <source>/<build>/bin/x -> <source>/assets. Empty when neither is a folder.
    [[nodiscard]] static std::string AssetsPathBeside(const std::string& executable);

    [[nodiscard]] static SystemLanguage GetSystemLanguage() noexcept;
    static void SetSystemLanguage(SystemLanguage language) noexcept;
    // The player asked for less motion (the system's setting, or --reduced-motion): clips,
    // tweens and particles keep their timings and fades but hold still.
    [[nodiscard]] static bool ReducedMotion() noexcept;
    static void SetReducedMotion(bool reduced) noexcept;
    [[nodiscard]] static int TargetFrameRate() noexcept;
    static void SetTargetFrameRate(int fps) noexcept;
    // Asks the frame loop to end after the current frame (which then waits for nothing).
    static void Quit() noexcept;
    [[nodiscard]] static bool QuitRequested() noexcept;
    static void ClearQuit() noexcept;
    // The game cannot go on (a resource it needs is missing or damaged): asks to quit, and
    // the run ends with `reason` told and a failing exit code. The first reason is kept.
    static void Fail(std::string reason);
    [[nodiscard]] static const std::string& Failure() noexcept;
    // Why the per-user data folder cannot hold the game's files (not a folder, cannot be
    // made), or empty. Makes it when it is missing.
    [[nodiscard]] static std::string CheckPersistentDataPath();
    // The folder an XDG variable `name` names, when it is set to an absolute path (a relative
    // one is to be ignored), else $HOME/`fallback`; empty without either.
    [[nodiscard]] static std::string XdgFolder(const char* name, const char* fallback);
};

}  // namespace engine
