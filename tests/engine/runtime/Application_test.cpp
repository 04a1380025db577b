// Where a program finds its resources from its own location: installed or in a build tree;
// which language the desktop asks for.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "TempDir.h"
#include "engine/runtime/Application.h"

namespace fs = std::filesystem;

namespace {

// Checks how the engine finds its surroundings: the assets folder from the program's own path, the
// locale from environment variables, and a cache folder from an XDG variable. The fixture builds
// real folders under a temporary root and passes program paths below it to AssetsPathBeside; the
// program file itself is never created. The locale test reads a fake environment through Lookup,
// while the XDG test changes the real one and puts it back at its end.
class AssetsPathBesideTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = testing_support::TempDirFor("unlit-assets-beside");
        // Folders left by an earlier run would be found as assets and break the first check, which
        // expects none.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "prefix/bin");
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // the teardown.
        fs::remove_all(m_root, ec);
    }
    [[nodiscard]] std::string Beside(const fs::path& exe) const {
        return engine::Application::AssetsPathBeside((m_root / exe).string());
    }
    // The folder is created first because canonical needs an existing path. Canonical also
    // resolves links, and the tests compare the answer as text, so a temporary root reached
    // through a link would otherwise not match.
    [[nodiscard]] std::string Made(const fs::path& dir) const {
        fs::create_directories(m_root / dir);
        return fs::canonical(m_root / dir).string();
    }
    fs::path m_root;
};

TEST_F(AssetsPathBesideTest, FindsTheInstalledTreeBeforeTheBuildTree) {
    EXPECT_EQ(Beside("prefix/bin/unlit"), "");

    // <source>/build/bin/unlit -> <source>/assets
    const std::string source = Made("src/assets");
    fs::create_directories(m_root / "src/build/bin");
    EXPECT_EQ(Beside("src/build/bin/unlit"), source);

    // <prefix>/bin/unlit -> <prefix>/share/unlit/assets, also when <prefix>/../assets exists
    fs::create_directories(m_root / "assets");
    // Seen from prefix/bin/unlit, the assets folder made above is where a build tree would have
    // it, so both candidates exist now and the installed one has to win.
    const std::string installed = Made("prefix/share/unlit/assets");
    EXPECT_EQ(Beside("prefix/bin/unlit"), installed);

    // a file where the folder should be is not a resources folder
    fs::create_directories(m_root / "deep/other/share/unlit");
    fs::create_directories(m_root / "deep/other/bin");
    { std::ofstream(m_root / "deep/other/share/unlit/assets") << "x"; }
    // The installed candidate is a plain file and deep/assets, the build tree candidate, does not
    // exist, so the answer is empty.
    EXPECT_EQ(Beside("deep/other/bin/unlit"), "");
}

// A fake environment for one case.
std::map<std::string, std::string> g_environment;
// Answers as getenv does: null for a missing name, but an empty text for a variable set to
// nothing, a difference the cases rely on. The pointer leads into g_environment and holds until
// that map is changed.
const char* Lookup(const char* name) {
    const auto it = g_environment.find(name);
    return it == g_environment.end() ? nullptr : it->second.c_str();
}

TEST(LocaleFromEnvironment, FollowsGettextsOrder) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::string locale;
        engine::SystemLanguage language;
    };
    using L = engine::SystemLanguage;
    // LC_ALL goes before LC_MESSAGES, and that before LANG. LANGUAGE then overrides the result
    // with its first entry that is not empty, so ":en_US" gives en_US. It has no effect when the
    // locale is C or POSIX, or when no locale is set at all. C.UTF-8 without LANGUAGE comes back
    // as plain C.
    const Case cases[] = {
        {{}, "", L::Unknown},
        {{{"LANG", "zh_CN.UTF-8"}}, "zh_CN.UTF-8", L::ChineseSimplified},
        {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "zh_TW.UTF-8"}}, "zh_TW.UTF-8", L::ChineseTraditional},
        {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "en_US"}, {"LC_ALL", "zh_HK.UTF-8"}},
         "zh_HK.UTF-8",
         L::ChineseTraditional},
        // Set but empty counts as unset.
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "zh_CN"}}, "zh_CN", L::ChineseSimplified},
        // LANGUAGE's first entry comes first, unless the locale is C.
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "zh_TW:zh_CN:en"}}, "zh_TW", L::ChineseTraditional},
        {{{"LC_ALL", "zh_CN.UTF-8"}, {"LANGUAGE", ":en_US"}}, "en_US", L::English},
        {{{"LC_ALL", "zh_CN.UTF-8"}, {"LANGUAGE", ""}}, "zh_CN.UTF-8", L::ChineseSimplified},
        {{{"LANG", "C"}, {"LANGUAGE", "zh_CN"}}, "C", L::Unknown},
        {{{"LC_ALL", "C.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, "C", L::Unknown},
        // Under C.UTF-8 gettext does take LANGUAGE.
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "zh_CN"}}, "zh_CN", L::ChineseSimplified},
        {{{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "zh_TW:en"}}, "zh_TW", L::ChineseTraditional},
        {{{"LANG", "POSIX"}, {"LANGUAGE", "zh_CN"}}, "C", L::Unknown},
        {{{"LANG", "POSIX"}}, "C", L::Unknown},
        {{{"LANGUAGE", "zh_CN"}}, "", L::Unknown},
    };
    for (const Case& c : cases) {
        g_environment = c.environment;
        const std::string locale = engine::LocaleFromEnvironment(&Lookup);
        std::string described;
        for (const auto& [k, v] : c.environment) described += k + "=" + v + " ";
        EXPECT_EQ(locale, c.locale) << described;
        // An empty locale names no language to look up, so for those rows the language column is
        // not compared.
        if (!locale.empty()) { EXPECT_EQ(engine::SystemLanguageFromLocale(locale), c.language) << described; }
    }
    g_environment.clear();
}

}  // namespace

#if !defined(__EMSCRIPTEN__)
// XDG: a relative path in one of its variables is to be ignored, as if it were unset.
TEST(XdgFolder, ARelativePathIsIgnored) {
    const char* home = std::getenv("HOME");
    // Copied because the text getenv points to may change once setenv runs. The pointer itself is
    // later tested for null only, which tells an unset variable from an empty one.
    const std::string savedHome = home ? home : "";
    // A fixed home makes the fallback predictable: /home/player plus .cache.
    setenv("HOME", "/home/player", 1);
    const struct {
        const char* value;  // null: unset
        const char* folder;
    } cases[] = {
        {"/var/cache/mine", "/var/cache/mine"}, {"relcache", "/home/player/.cache"},
        {"./relcache", "/home/player/.cache"},  {"", "/home/player/.cache"},
        {nullptr, "/home/player/.cache"},
    };
    const char* saved = std::getenv("XDG_CACHE_HOME");
    const std::string savedValue = saved ? saved : "";
    const std::string data = engine::Application::PersistentDataPath();
    // The data path is shared by the whole program, so the old one is kept above and restored at
    // the end. None of the expected folders lies under this one.
    engine::Application::SetPersistentDataPath("/tmp/unlit-platform");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        // A null value has to remove the variable, since setting it to "" is a case of its own.
        // Both end in the fallback under HOME.
        if (c.value) setenv("XDG_CACHE_HOME", c.value, 1);
        else unsetenv("XDG_CACHE_HOME");
        EXPECT_EQ(engine::Application::XdgFolder("XDG_CACHE_HOME", ".cache"), c.folder);
    }
    if (saved) setenv("XDG_CACHE_HOME", savedValue.c_str(), 1);
    else unsetenv("XDG_CACHE_HOME");
    if (home) setenv("HOME", savedHome.c_str(), 1);
    else unsetenv("HOME");
    engine::Application::SetPersistentDataPath(data);
}
#endif
