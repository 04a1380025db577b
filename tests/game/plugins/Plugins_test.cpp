// The four adapters over the stand-in SDKs, alone and behind the plug-in service.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "framework/XLog.h"
#include "framework/XPluginSDK.h"
#include "game/plugins/AdsSdk.h"
#include "game/plugins/AdsSdkBannerView.h"
#include "game/plugins/AdsSdkInterstitial.h"
#include "game/plugins/FirebaseSdk.h"
#include "game/plugins/TalkingDataSdk.h"
#include "game/plugins/XAdMob.h"
#include "game/plugins/XEditorGameCenter.h"
#include "game/plugins/XFirebaseAnalytics.h"
#include "game/plugins/XTalkingDataAnalytics.h"

namespace {

using Corvane::EAdsPos;
using Corvane::EAdsType;
using Kind = AdsSdkEvent::Kind;

// Both units share a publisher part and differ in the last part, so a test can tell which one a
// request used.
constexpr const char* kBanner = "ca-app-pub-1111111111111111/2222222222";
constexpr const char* kInterstitial = "ca-app-pub-1111111111111111/3333333333";
constexpr const char* kAppId = "0123456789ABCDEF0123456789ABCDEF";

// Holds one adapter with all four identifiers set. Tests that need a partly configured or
// short-lived adapter make their own.
class PluginsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The iOS identifiers differ from the Android ones, so an adapter that picked the wrong
        // platform's would fail the comparisons.
        ads.SetIOSBannerAdId("ca-app-pub-9/9");
        ads.SetAndroidBannerAdId(kBanner);
        ads.SetIOSInterstitialAdId("ca-app-pub-9/8");
        ads.SetAndroidInterstitialAdId(kInterstitial);
    }
    [[nodiscard]] size_t Count(Kind k) const { return AdsSdk::EventsOf(k).size(); }
    // Matches the end of the log prefix, the text and the line break together, so a message with
    // anything added before or after it does not count.
    [[nodiscard]] bool Logged(engine::LogChannel channel, const std::string& text) const {
        for (const auto& line : log.Lines(channel)) {
            if (line.find("]:" + text + "\n") != std::string::npos) return true;
        }
        return false;
    }
    XAdMob ads;
};

TEST_F(PluginsTest, AdMobTakesTheAndroidIdentifiers) {
    EXPECT_EQ(ads.BannerAdId(), kBanner);
    EXPECT_EQ(ads.InterstitialAdId(), kInterstitial);
    ads.Init();
    EXPECT_TRUE(log.Lines(engine::LogChannel::Error).empty());
    // Only the banner identifier is set here, so one missing identifier is enough for the error.
    // The check above it shows that a full configuration logs none.
    XAdMob unconfigured;
    unconfigured.SetAndroidBannerAdId(kBanner);
    unconfigured.Init();
    EXPECT_TRUE(Logged(engine::LogChannel::Error, "<Ad>AdMob Id not config."));
    unconfigured.Show(EAdsType::FullScreen, EAdsPos::Center);  // still used
    EXPECT_EQ(Count(Kind::InterstitialCreated), 1u);
}

// Each Show makes a banner of its own, and the adapter keeps a handle to the latest. Hide
// therefore reaches the Bottom banner, while the Top one gets no hide event.
TEST_F(PluginsTest, BannersAreCreatedPerRequestAndOnlyTheNewestIsHidden) {
    ads.Show(EAdsType::Banner, EAdsPos::Top);
    ads.Show(EAdsType::Banner, EAdsPos::Bottom);
    EXPECT_EQ(Count(Kind::BannerCreated), 2u);
    EXPECT_EQ(Count(Kind::BannerShown), 0u);  // the ad has not arrived yet
    // Loads complete only when the test delivers them. The return value is the number delivered,
    // one for each of the two banners.
    EXPECT_EQ(AdsSdk::DeliverLoads(), 2);
    EXPECT_EQ(Count(Kind::BannerShown), 2u);
    ads.Hide(EAdsType::Banner);
    const auto hidden = AdsSdk::EventsOf(Kind::BannerHidden);
    ASSERT_EQ(hidden.size(), 1u);
    // Compares the identifier of the single ad, because both banners have the same ad unit and
    // that could not tell them apart.
    EXPECT_EQ(hidden[0].AdId, ads.BannerView()->AdId());
    EXPECT_EQ(ads.BannerView()->Position(), AdsSdkPosition::Bottom);
    for (const auto& e : AdsSdk::EventsOf(Kind::BannerLoadRequested)) {
        EXPECT_TRUE(e.EmptyRequest);
        EXPECT_EQ(e.AdUnitId, kBanner);
    }
    EXPECT_EQ(ads.BannerView()->Size().Width, AdsSdkSize::Banner().Width);
}

// The value 9 matches none of the positions tested above it, and the conversion must still give a
// usable result, which is Top.
TEST_F(PluginsTest, PositionsMapToTheSdksAndUnknownOnesToTheTop) {
    EXPECT_EQ(XAdMob::ConvertPosition(EAdsPos::Center), AdsSdkPosition::Center);
    EXPECT_EQ(XAdMob::ConvertPosition(EAdsPos::Top), AdsSdkPosition::Top);
    EXPECT_EQ(XAdMob::ConvertPosition(EAdsPos::Bottom), AdsSdkPosition::Bottom);
    EXPECT_EQ(XAdMob::ConvertPosition(static_cast<EAdsPos>(9)), AdsSdkPosition::Top);
}

// Both requests are still loading when the second replaces the first. Delivering the loads then
// reports to both, and just the newer one may show itself.
TEST_F(PluginsTest, OnlyTheNewestInterstitialIsEverShown) {
    ads.Show(EAdsType::FullScreen, EAdsPos::Center);
    // Kept in a local because the adapter's own handle moves on to the second ad with the next
    // Show, and the first one's count is read at the end.
    const auto first = ads.Interstitial();
    ads.Show(EAdsType::FullScreen, EAdsPos::Center);
    const auto second = ads.Interstitial();
    EXPECT_EQ(Count(Kind::InterstitialCreated), 2u);
    AdsSdk::DeliverLoads();
    EXPECT_EQ(first->ShowCount(), 0);
    EXPECT_EQ(second->ShowCount(), 1);
    const auto shown = AdsSdk::EventsOf(Kind::InterstitialShown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].AdUnitId, kInterstitial);
}

// Each unsupported pair of action and type has its own warning, and the texts are matched exactly,
// including the exclamation mark that the Load warning lacks.
TEST_F(PluginsTest, UnsupportedRequestsWarnAndDoNothing) {
    ads.Load(EAdsType::Banner, EAdsPos::Top);
    ads.Show(EAdsType::Video, EAdsPos::Top);
    ads.Hide(EAdsType::FullScreen);
    ads.Hide(EAdsType::Video);
    EXPECT_TRUE(Logged(engine::LogChannel::Warning, "<Ad>Load Banner not support"));
    EXPECT_TRUE(Logged(engine::LogChannel::Warning, "<Ad>Show Video not support!"));
    EXPECT_TRUE(Logged(engine::LogChannel::Warning, "<Ad>Hide FullScreen not support!"));
    EXPECT_TRUE(Logged(engine::LogChannel::Warning, "<Ad>Hide Video not support!"));
    // Drops the four warnings above, so the last check covers the banner Hide alone. Hiding with
    // no banner is an accepted call: no SDK event and no warning.
    log.Clear();
    ads.Hide(EAdsType::Banner);  // no banner yet
    EXPECT_TRUE(AdsSdk::Events().empty());
    EXPECT_TRUE(log.Lines(engine::LogChannel::Warning).empty());
}

// The adapter is destroyed while its interstitial is still loading. The SDK still delivers that
// load, so the count is 1, but the report must not lead to a show or touch the destroyed adapter.
TEST_F(PluginsTest, LoadReportsAfterTheAdapterIsGoneAreIgnored) {
    {
        XAdMob shortLived;
        shortLived.SetAndroidInterstitialAdId(kInterstitial);
        shortLived.Show(EAdsType::FullScreen, EAdsPos::Center);
    }
    EXPECT_EQ(AdsSdk::DeliverLoads(), 1);
    EXPECT_EQ(Count(Kind::InterstitialShown), 0u);
}

// One event goes through the service to both adapters. Firebase receives its parameters as text,
// so the integer 12 becomes "12", while TalkingData receives the value with its type kept.
TEST_F(PluginsTest, AnalyticsAdaptersPassEventsOnInTheirSdksForm) {
    Corvane::XPluginSDK sdk;
    sdk.Init();
    sdk.Add(std::make_shared<XFirebaseAnalytics>());
    sdk.Add(std::make_shared<XTalkingDataAnalytics>(kAppId, "GooglePlay"));
    sdk.LogEvent("Level", {{"Level", engine::Value(12)}});
    ASSERT_EQ(FirebaseSdk::Events().size(), 1u);
    EXPECT_EQ(FirebaseSdk::Events()[0].Name, "Level");
    EXPECT_EQ(FirebaseSdk::Events()[0].Parameters,
              (std::vector<std::pair<std::string, std::string>>{{"Level", "12"}}));
    const auto& talking = TalkingDataSdk::Events();
    // The order matters: verbose logging goes off first, then the session starts, then the account
    // is set, and the logged event comes fourth.
    ASSERT_EQ(talking.size(), 4u);
    EXPECT_EQ(talking[0].What, TalkingDataSdkEvent::Kind::VerboseLogOff);
    EXPECT_EQ(talking[1].What, TalkingDataSdkEvent::Kind::SessionStarted);
    EXPECT_EQ(talking[1].AppId, kAppId);
    EXPECT_EQ(talking[1].ChannelId, "GooglePlay");
    EXPECT_EQ(talking[2].What, TalkingDataSdkEvent::Kind::AccountSet);
    // The account is the device identifier that the SDK itself reports, not a name chosen by the
    // game.
    EXPECT_EQ(talking[2].Text, TalkingDataSdk::GetDeviceId());
    EXPECT_EQ(talking[3].What, TalkingDataSdkEvent::Kind::Event);
    ASSERT_EQ(talking[3].Parameters.size(), 1u);
    EXPECT_TRUE(talking[3].Parameters[0].second.Is<int>());  // the dictionary unchanged

    // Session calls go through the service to each adapter. TalkingData's state follows them, and
    // Firebase's event count stays at 1.
    sdk.StopSession();
    EXPECT_FALSE(TalkingDataSdk::InSession());
    sdk.StartSession();
    EXPECT_TRUE(TalkingDataSdk::InSession());
    EXPECT_EQ(FirebaseSdk::Events().size(), 1u);  // no sessions there
}

// The adapter is reached through the service alone, and its log lines are its whole visible
// effect. The numbers are written as plain integers after the identifier.
TEST_F(PluginsTest, EditorGameCenterOnlyLogs) {
    Corvane::XPluginSDK sdk;
    sdk.Init();
    sdk.Add(std::make_shared<XEditorGameCenter>());
    sdk.OpenGameCenter();
    sdk.AddGameCenterScore("Level", 3);
    sdk.AddGameCenterAchievement("AllClear", 50);
    EXPECT_TRUE(Logged(engine::LogChannel::Info, "init game center"));
    EXPECT_TRUE(Logged(engine::LogChannel::Info, "Open GameCenter"));
    EXPECT_TRUE(Logged(engine::LogChannel::Info, "AddScore to GameCenter : Level, 3"));
    EXPECT_TRUE(Logged(engine::LogChannel::Info, "AddAchievement to GameCenter : AllClear, 50"));
    const auto debug = log.Lines(engine::LogChannel::Info);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // first line begins with the debug prefix.
    EXPECT_EQ(debug[0].rfind("<DEBUG>-(", 0), 0u);
}

}  // namespace
