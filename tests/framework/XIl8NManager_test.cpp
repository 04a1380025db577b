// The localisation service: which language is current, the table cache that keeps only
// complete tables, and the formatted lookups with their error texts.
#include "framework/XIl8NManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "EngineFixture.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Preferences.h"
#include "engine/scene/SceneObject.h"

namespace {

using Corvane::XIl8NManager;
using engine::SystemLanguage;

// Gives each test a new manager and an assets directory to put language files in. The tests change
// preferences, system language and files directly and then ask the manager again, so they also
// show what it reads anew and what it keeps.
class XIl8NManagerTest : public testing_support::EngineFixture {
protected:
    // The base set-up goes first, before DataDir() is asked for a directory. The assets path must
    // be in place before the first lookup, which opens a file under it.
    void SetUp() override {
        EngineFixture::SetUp();
        m_assets = std::filesystem::path(DataDir()) / "assets";
        std::filesystem::create_directories(m_assets / "il8n");
        engine::Application::SetAssetsPath(m_assets.string());
        // The component is created on the scene object and the fixture never deletes it, so this
        // pointer is only borrowed.
        manager = engine::SceneObject::Create("GameManager")->AddComponent<XIl8NManager>();
        // Japanese and French are valid names missing from this list; the cases for unsupported
        // languages depend on that.
        for (auto l : {SystemLanguage::English, SystemLanguage::Chinese, SystemLanguage::ChineseSimplified,
                       SystemLanguage::ChineseTraditional}) {
            manager->AddSupport(l);
        }
    }
    // The file name is the bare language name, without an extension. Binary mode keeps CR and LF
    // as given, a second call replaces the earlier content, and the temporary stream closes at the
    // end of the statement, so the text is on disk before the next lookup.
    void WriteResource(const std::string& language, const std::string& text) {
        std::ofstream(m_assets / "il8n" / language, std::ios::binary) << text;
    }
    [[nodiscard]] size_t ErrorCount() const { return log.Lines(engine::LogChannel::Error).size(); }

    XIl8NManager* manager = nullptr;

private:
    std::filesystem::path m_assets;
};

struct CurrentCase {
    const char* name;
    std::optional<std::string> preference;  // absent: never stored
    SystemLanguage system;
    SystemLanguage expected;
    std::optional<std::string> logged;  // the error line, if any
};

void PrintTo(const CurrentCase& c, std::ostream* os) { *os << c.name; }

class XIl8NManagerCurrent : public XIl8NManagerTest, public ::testing::WithParamInterface<CurrentCase> {};

TEST_P(XIl8NManagerCurrent, DecidesTheLanguage) {
    const CurrentCase& c = GetParam();
    engine::Application::SetSystemLanguage(c.system);
    // Absent and empty are separate cases, so nothing is stored when the case has no preference.
    if (c.preference) engine::Preferences::SetString("language", *c.preference);
    EXPECT_EQ(manager->Language(), c.expected);
    if (c.logged) {
        EXPECT_TRUE(log.Contains(*c.logged)) << "missing: " << *c.logged;
        // An exact count also catches a fault that is reported twice for one query.
        EXPECT_EQ(ErrorCount(), 1u);
    } else {
        EXPECT_EQ(ErrorCount(), 0u);
    }
}

// A usable preference wins, an absent or empty one hands over to the system language, and an
// unsupported result ends at the default. A preference that is set but unusable does not fall back
// to the system: "French" with a ChineseSimplified system gives English. Names and numbers outside
// the supported set ("French", "99") do so silently, while text that is neither a name nor a
// number ("Klingon") also logs an error.
INSTANTIATE_TEST_SUITE_P(
    Table, XIl8NManagerCurrent,
    ::testing::Values(CurrentCase{"AbsentPreferenceUnsupportedSystem", std::nullopt, SystemLanguage::Japanese,
                                  SystemLanguage::English, std::nullopt},
                      CurrentCase{"AbsentPreferenceSupportedSystem", std::nullopt,
                                  SystemLanguage::ChineseSimplified, SystemLanguage::ChineseSimplified,
                                  std::nullopt},
                      CurrentCase{"UnknownSystemLanguage", std::nullopt, SystemLanguage::Unknown,
                                  SystemLanguage::English, std::nullopt},
                      CurrentCase{"EmptyPreferenceFollowsTheSystem", "", SystemLanguage::ChineseTraditional,
                                  SystemLanguage::ChineseTraditional, std::nullopt},
                      CurrentCase{"PreferenceWinsOverTheSystem", "Chinese", SystemLanguage::English,
                                  SystemLanguage::Chinese, std::nullopt},
                      CurrentCase{"ValidUnsupportedPreference", "French", SystemLanguage::ChineseSimplified,
                                  SystemLanguage::English, std::nullopt},
                      CurrentCase{"PreferenceAsANumber", "41", SystemLanguage::English,
                                  SystemLanguage::ChineseTraditional, std::nullopt},
                      CurrentCase{"NumberOutsideTheEnumeration", "99", SystemLanguage::Chinese,
                                  SystemLanguage::English, std::nullopt},
                      CurrentCase{"NoLanguageName", "Klingon", SystemLanguage::Chinese,
                                  SystemLanguage::English, "language by string : Klingon error : "},
                      CurrentCase{"NamesAreCaseSensitive", "english", SystemLanguage::Chinese,
                                  SystemLanguage::English, "language by string : english error : "},
                      CurrentCase{"BracesInTheTextAreNotAPattern", "{0}", SystemLanguage::English,
                                  SystemLanguage::English, "language by string : {0} error : "}),
    [](const auto& info) { return std::string(info.param.name); });

// The default replaces both a real but unsupported language and text that names none. The
// preference changes between the two calls without the manager being told, so Language() has to
// work out its answer on each call.
TEST_F(XIl8NManagerTest, UnusableLanguageFallsBackToTheDefault) {
    manager->SetDefaultLanguage(SystemLanguage::ChineseTraditional);
    engine::Preferences::SetString("language", "Japanese");
    EXPECT_EQ(manager->Language(), SystemLanguage::ChineseTraditional);
    engine::Preferences::SetString("language", "nonsense");
    EXPECT_EQ(manager->Language(), SystemLanguage::ChineseTraditional);
}

// SetLanguage writes the preference and loads nothing: right after it the English table is still
// cached and the Chinese one is not. The next lookup reads the new language and loads its table.
TEST_F(XIl8NManagerTest, SetterStoresTheNameOnly) {
    WriteResource("English", "k,english");
    WriteResource("Chinese", "k,chinese");
    EXPECT_EQ(manager->ValueByKey("k"), "english");
    manager->SetLanguage(SystemLanguage::Chinese);
    EXPECT_EQ(engine::Preferences::GetString("language"), "Chinese");
    EXPECT_TRUE(manager->IsCached(SystemLanguage::English));
    EXPECT_FALSE(manager->IsCached(SystemLanguage::Chinese));
    EXPECT_EQ(manager->ValueByKey("k"), "chinese");
}

// The Chinese variants are separate languages with separate files, and neither stands in for the
// other. Switching the system language takes effect on the next lookup.
TEST_F(XIl8NManagerTest, SystemLanguageChoosesItsOwnResource) {
    WriteResource("Chinese", "k,chinese");
    WriteResource("ChineseSimplified", "k,simplified");
    engine::Application::SetSystemLanguage(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(manager->GetValueByKey("k"), "simplified");
    engine::Application::SetSystemLanguage(SystemLanguage::Chinese);
    EXPECT_EQ(manager->GetValueByKey("k"), "chinese");
}

// The value is written to the file as it stands, and args go to the lookup. An expected text of
// "<Error>" also tells the test to look for one logged error.
struct FormatCase {
    const char* name;
    std::string value;
    engine::Values args;
    std::string expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class XIl8NManagerFormat : public XIl8NManagerTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(XIl8NManagerFormat, FormatsTheValue) {
    const FormatCase& c = GetParam();
    WriteResource("English", "k," + c.value);
    EXPECT_EQ(manager->ValueByKey("k", c.args), c.expected);
    if (c.expected == "<Error>") {
        EXPECT_TRUE(log.Contains("Value By Key (k) Error : "));
        EXPECT_EQ(ErrorCount(), 1u);
    } else {
        EXPECT_EQ(ErrorCount(), 0u);
    }
}

// Formatting runs even when no arguments are passed, so "Step {0}" alone is an error. Doubled
// braces become single ones: "{{{0}}}" with 5 reads as "{{", "{0}", "}}" and gives "{5}", whereas
// "{{0}} }}" holds no placeholder and leaves the 5 unused. In "a\\n{0}" the file contains a
// backslash and an n, which come out as a line feed.
INSTANTIATE_TEST_SUITE_P(
    Table, XIl8NManagerFormat,
    ::testing::Values(FormatCase{"PlaceholderWithoutArgument", "Step {0}", {}, "<Error>"},
                      FormatCase{"PlaceholderWithANumber", "Step {0}", {7}, "Step 7"},
                      FormatCase{"PlaceholdersByPosition", "{1}-{0}-{1}", {1, "b"}, "b-1-b"},
                      FormatCase{"ExtraArgumentsAreIgnored", "plain", {1, 2}, "plain"},
                      FormatCase{"LoneOpeningBrace", "a { b", {}, "<Error>"},
                      FormatCase{"LoneClosingBrace", "a } b", {}, "<Error>"},
                      FormatCase{"DoubledBraces", "{{0}} }}", {5}, "{0} }"},
                      FormatCase{"PlaceholderAfterDoubledBrace", "{{{0}}}", {5}, "{5}"},
                      FormatCase{"LineFeedSurvivesFormatting", "a\\n{0}", {1}, "a\n1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A lookup does not throw for an unknown key; the caller gets the marker text and the log names
// the key.
TEST_F(XIl8NManagerTest, AbsentKeyIsAnError) {
    WriteResource("English", "k,v");
    EXPECT_EQ(manager->ValueByKey("missing"), "<Error>");
    EXPECT_TRUE(log.Contains("Value By Key (missing) Error : "));
}

// A file without entries is still valid, so its empty table is cached and the error comes from the
// key, not from loading.
TEST_F(XIl8NManagerTest, CommentsOnlyGiveErrorsForEveryKey) {
    WriteResource("English", "# nothing yet\n\n");
    EXPECT_EQ(manager->ValueByKey("Step"), "<Error>");
    EXPECT_TRUE(manager->IsCached(SystemLanguage::English));
    EXPECT_TRUE(log.Contains("Value By Key (Step) Error : "));
}

// A failed load is not remembered. One lookup logs two lines, first the load failure and then the
// key; once the file exists, the same lookup succeeds on the same manager.
TEST_F(XIl8NManagerTest, MissingResourceIsTriedAgainOnEveryLookup) {
    EXPECT_EQ(manager->ValueByKey("k"), "<Error>");
    const auto errors = log.Lines(engine::LogChannel::Error);
    // Stops the test here on a wrong count, because the next lines index into the list.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Load il8n English Error"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Value By Key (k) Error : "), std::string::npos) << errors[1];
    EXPECT_FALSE(manager->IsCached(SystemLanguage::English));

    WriteResource("English", "k,found");
    EXPECT_EQ(manager->ValueByKey("k"), "found");
}

// One bad line costs the whole table: "a,1" comes before the fault, yet its key cannot be looked
// up. The parser's message ends up in the logged error, and each later lookup reads the file again
// until it parses.
TEST_F(XIl8NManagerTest, InvalidResourceIsNotCachedAndIsReadAgain) {
    WriteResource("English", "a,1\nbroken");
    EXPECT_EQ(manager->ValueByKey("a"), "<Error>");
    EXPECT_TRUE(log.Contains("Value By Key (a) Error : Parse Il8N error"));
    EXPECT_FALSE(manager->IsCached(SystemLanguage::English));

    log.Clear();
    WriteResource("English", "a,1\nb,2\nb,2");
    EXPECT_EQ(manager->ValueByKey("a"), "<Error>");
    EXPECT_TRUE(log.Contains("Value By Key (a) Error : Parse Il8N dump key : b"));
    EXPECT_FALSE(manager->IsCached(SystemLanguage::English));

    WriteResource("English", "a,1");
    EXPECT_EQ(manager->ValueByKey("a"), "1");
}

// Once a table is cached, changes to its file go unnoticed. GetIl8N returns a reference to the
// cached table, hence the equal addresses.
TEST_F(XIl8NManagerTest, ValidTableIsReadOnce) {
    WriteResource("English", "k,first");
    EXPECT_EQ(manager->ValueByKey("k"), "first");
    WriteResource("English", "k,second");
    EXPECT_EQ(manager->ValueByKey("k"), "first");
    EXPECT_EQ(&manager->GetIl8N(SystemLanguage::English), &manager->GetIl8N(SystemLanguage::English));
}

// Unlike ValueByKey, which turns the failure into "<Error>", GetIl8N lets the exception reach its
// caller. Nothing is cached on the way out.
TEST_F(XIl8NManagerTest, GetIl8NRaisesTheParseFailure) {
    WriteResource("Chinese", "x");
    EXPECT_THROW((void)manager->GetIl8N(SystemLanguage::Chinese), engine::ParseError);
    EXPECT_FALSE(manager->IsCached(SystemLanguage::Chinese));
}

// Init drops the languages added before it, so support has to be added after Init, not before.
TEST_F(XIl8NManagerTest, InitStartsEmpty) {
    EXPECT_EQ(manager->SupportList().size(), 4u);
    manager->Init();
    EXPECT_TRUE(manager->SupportList().empty());
    EXPECT_EQ(manager->DefaultLanguage(), SystemLanguage::English);
}

}  // namespace
