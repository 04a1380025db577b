/*
 * Checks how deployment settings are parsed from text and how the shared current settings are
 * loaded, replaced and reset. The parse tests take a complete valid text and change or drop one
 * key, so a rejection can be traced to that key. The tests of the current settings use a fixture
 * that resets them afterwards, because they live in static state that would otherwise reach later
 * tests.
 */
#include "framework/XDeploymentSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "EngineFixture.h"
#include "engine/core/Errors.h"
#include "engine/files/FileIO.h"

namespace {

using Corvane::XDeploymentSettings;

// Exactly 32 characters, the length a storage key must have.
constexpr const char* kKey = "12345678901234567890123456789012";

// Builds a valid settings text with one key altered. With drop set, that key's line is left out
// and the value is ignored; a key not in the table leaves the text as it is.
std::string Text(const std::string& key, const std::string& value, bool drop = false) {
    const std::pair<const char*, const char*> lines[] = {
        {"StorageKey", kKey},
        {"IOSBannerAdId", "ca-app-pub-1234567890/1111111111"},
        {"AndroidBannerAdId", "ca-app-pub-1234567890/2222222222"},
        {"IOSInterstitialAdId", "ca-app-pub-1234567890/3333333333"},
        {"AndroidInterstitialAdId", "ca-app-pub-1234567890/4444444444"},
        {"AnalyticsAppId", "0123456789ABCDEF0123456789ABCDEF"},
        {"AnalyticsChannelId", "GooglePlay"},
        {"FrameRate", "60"},
    };
    std::string text = "# test settings\n";
    for (const auto& [k, v] : lines) {
        if (k == key && drop) continue;
        text += std::string(k) + " = " + (k == key ? value : std::string(v)) + "\n";
    }
    return text;
}

TEST(XDeploymentSettings, ReadsEveryValue) {
    // The rate is set to 30 rather than the table's 60, so the check below shows that the value
    // came from this text.
    const auto s = XDeploymentSettings::Parse(Text("FrameRate", "30"), "test.ini");
    EXPECT_EQ(s.StorageKey, kKey);
    EXPECT_EQ(s.AndroidBannerAdId, "ca-app-pub-1234567890/2222222222");
    EXPECT_EQ(s.IOSInterstitialAdId, "ca-app-pub-1234567890/3333333333");
    EXPECT_EQ(s.AnalyticsAppId, "0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(s.AnalyticsChannelId, "GooglePlay");
    EXPECT_EQ(s.FrameRate, 30);
    // With the line dropped, the channel can only come from the parser's own default, so this key
    // is optional.
    EXPECT_EQ(XDeploymentSettings::Parse(Text("AnalyticsChannelId", "", true), "t").AnalyticsChannelId,
              "GooglePlay");
}

struct Bad {
    const char* key;
    const char* value;
    bool drop;
};

TEST(XDeploymentSettings, RejectsMissingAndMalformedValuesNamingFileAndKey) {
    // The storage keys are missing, 31 long, 33 long, and 32 bytes long with a two-byte character
    // among them, so a byte count alone is not enough. The ad ids lack the last number, lack the
    // prefix, or have a letter among the digits. The app ids have lowercase letters or are too
    // short. The frame rates are zero, 241, not a number, and missing.
    const Bad cases[] = {
        {"StorageKey", "", true},
        {"StorageKey", "1234567890123456789012345678901", false},
        {"StorageKey", "123456789012345678901234567890123", false},
        {"StorageKey",
         "\xC3\xA9"
         "234567890123456789012345678901",
         false},
        {"IOSBannerAdId", "ca-app-pub-123/", false},
        {"AndroidBannerAdId", "pub-123/456", false},
        {"IOSInterstitialAdId", "ca-app-pub-12a/456", false},
        {"AndroidInterstitialAdId", "", true},
        {"AnalyticsAppId", "0123456789abcdef0123456789ABCDEF", false},
        {"AnalyticsAppId", "0123456789ABCDEF", false},
        {"FrameRate", "0", false},
        {"FrameRate", "241", false},
        {"FrameRate", "fast", false},
        {"FrameRate", "", true},
    };
    for (const Bad& c : cases) {
        try {
            (void)XDeploymentSettings::Parse(Text(c.key, c.value, c.drop), "deploy.ini");
            // Records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.key << " = " << c.value;
        } catch (const engine::SettingsError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("deploy.ini"), std::string::npos) << what;
            EXPECT_NE(what.find(c.key), std::string::npos) << what;
            // The key's value never shows, not even a rejected one.
            EXPECT_EQ(what.find("1234567890"), std::string::npos) << what;
        }
    }
}

class XDeploymentSettingsCurrent : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        XDeploymentSettings::ResetCurrent();
        EngineFixture::TearDown();
    }
};

TEST_F(XDeploymentSettingsCurrent, LoadsTheShippedFileBesideTheAssets) {
    XDeploymentSettings::ResetCurrent();
    const auto& s = XDeploymentSettings::Current();
    // Only the length of the shipped key is checked, so its value need not appear in the test.
    EXPECT_EQ(s.StorageKey.size(), 32u);
    EXPECT_EQ(s.AnalyticsChannelId, "GooglePlay");
    EXPECT_EQ(s.FrameRate, 60);
    EXPECT_EQ(&XDeploymentSettings::Current(), &s);  // loaded once
}

TEST_F(XDeploymentSettingsCurrent, SetCurrentOverridesAndAMissingFileIsAnError) {
    XDeploymentSettings mine;
    mine.StorageKey = kKey;
    XDeploymentSettings::SetCurrent(mine);
    EXPECT_EQ(XDeploymentSettings::Current().StorageKey, kKey);

    // Forgets the settings set above; otherwise Current would return them and never look for a
    // file.
    XDeploymentSettings::ResetCurrent();
    std::filesystem::create_directories(DataDir() + "/assets");
    // The settings file is looked for beside the assets directory, not in it, which is why
    // settings.ini is written to its parent below.
    engine::Application::SetAssetsPath(DataDir() + "/assets");
    EXPECT_THROW((void)XDeploymentSettings::Current(), engine::SettingsError);
    engine::WriteFileAtomic(DataDir() + "/settings.ini", Text("FrameRate", "24"));
    // The failed load above was not remembered: the same call succeeds once the file exists, with
    // no reset between.
    EXPECT_EQ(XDeploymentSettings::Current().FrameRate, 24);
}

}  // namespace
