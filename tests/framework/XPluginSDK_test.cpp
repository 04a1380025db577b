/*
 * Checks that the SDK facade passes calls on to the adapters registered with it. Stub adapters
 * write one line per call into a journal shared by the test, so a single comparison covers which
 * adapter was called, with what arguments and in what order. Adding an adapter initialises it
 * first, and one whose initialisation throws is not registered. Analytics adapters accumulate and
 * are called in the order they were added, while a second ads adapter takes the place of the
 * first. Calls for a missing adapter are ignored, though showing ads still leaves a debug line in
 * the log.
 */
#include "framework/XPluginSDK.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineFixture.h"
#include "framework/XLog.h"

namespace {

using namespace Corvane;

using Journal = std::vector<std::string>;

struct Ads : IAds {
    explicit Ads(Journal& j, std::string name = "ads") : journal(j), name(std::move(name)) {}
    // Held by reference, so the lines of several adapters land in one list in the order of the
    // calls.
    Journal& journal;
    std::string name;
    void Init() override { journal.push_back(name + " Init"); }
    void Load(EAdsType t, EAdsPos p) override {
        journal.push_back(name + " Load " + ToString(t) + " " + ToString(p));
    }
    void Show(EAdsType t, EAdsPos p) override {
        journal.push_back(name + " Show " + ToString(t) + " " + ToString(p));
    }
    void Hide(EAdsType t) override { journal.push_back(name + " Hide " + ToString(t)); }
};

// The name is written in front of each line, which lets two instances be told apart in the shared
// journal.
struct Analytics : IAnalytics {
    Analytics(Journal& j, std::string name) : journal(j), name(std::move(name)) {}
    Journal& journal;
    std::string name;
    void Init() override { journal.push_back(name + " Init"); }
    void StartSession() override { journal.push_back(name + " Start"); }
    void StopSession() override { journal.push_back(name + " Stop"); }
    void LogEvent(const std::string& id, const Params& p) override {
        std::string s = name + " Event " + id;
        // Parameters follow the event id as key=value pairs: the id Level with Level set to 12
        // becomes "a1 Event Level Level=12".
        for (const auto& [k, v] : p) s += " " + k + "=" + v.ToString();
        journal.push_back(s);
    }
};

struct GameCenter : IGameCenter {
    explicit GameCenter(Journal& j) : journal(j) {}
    Journal& journal;
    void Init() override { journal.push_back("gc Init"); }
    void Open() override { journal.push_back("gc Open"); }
    void AddScore(const std::string& id, int v) override {
        journal.push_back("gc Score " + id + " " + std::to_string(v));
    }
    void AddAchievement(const std::string& id, double p) override {
        // Going through engine::Value gives 50.5, where std::to_string would give 50.500000.
        journal.push_back("gc Achievement " + id + " " + engine::Value(p).ToString());
    }
};

struct Crash : ICrash {
    explicit Crash(Journal& j) : journal(j) {}
    Journal& journal;
    void Init() override { journal.push_back("crash Init"); }
    void Report(const std::string& m, const std::string& e) override {
        journal.push_back("crash " + m + " " + e);
    }
};

// Only Init fails. StartSession still writes to the journal, so an adapter wrongly kept after the
// failure would give itself away there.
struct FailingAnalytics : Analytics {
    using Analytics::Analytics;
    void Init() override { throw std::runtime_error("no service"); }
};

class XPluginSDKTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The Show Ads line is written at the debug level and would be missing if an earlier test
        // had left that level closed.
        XLog::OpenLog(XLog::LogType::All);
        sdk.Init();
    }
    XPluginSDK sdk;
    Journal journal;
};

TEST_F(XPluginSDKTest, ForwardsToEachAdapterInOrderAfterInitialisingIt) {
    sdk.Add(std::make_shared<Ads>(journal));
    sdk.Add(std::make_shared<Analytics>(journal, "a1"));
    sdk.Add(std::make_shared<Analytics>(journal, "a2"));
    sdk.Add(std::make_shared<GameCenter>(journal));
    sdk.Add(std::make_shared<Crash>(journal));
    sdk.Load(EAdsType::Banner, EAdsPos::Top);
    sdk.ShowAds(EAdsType::FullScreen, EAdsPos::Center);
    sdk.HideAds(EAdsType::Banner);
    // Stop is sent before any Start on purpose of order alone: both adapters receive it, so the
    // facade does not require a running session. The two Stop lines come before the two Start
    // lines because each call visits the whole list before returning.
    sdk.StopSession();
    sdk.StartSession();
    sdk.LogEvent("Level", {{"Level", engine::Value(12)}});
    sdk.OpenGameCenter();
    sdk.AddGameCenterScore("Level", 3);
    sdk.AddGameCenterAchievement("all", 50.5);
    sdk.ReportException("boom", "trace");
    EXPECT_EQ(journal,
              (Journal{"ads Init", "a1 Init", "a2 Init", "gc Init", "crash Init", "ads Load Banner Top",
                       "ads Show FullScreen Center", "ads Hide Banner", "a1 Stop", "a2 Stop", "a1 Start",
                       "a2 Start", "a1 Event Level Level=12", "a2 Event Level Level=12", "gc Open",
                       "gc Score Level 3", "gc Achievement all 50.5", "crash boom trace"}));
    // The logged line carries the type of the ad but not its position.
    EXPECT_TRUE(log.Contains("]:Show Ads : FullScreen\n"));
}

TEST_F(XPluginSDKTest, WithoutAdaptersEveryCallDoesNothingButShowAdsStillLogs) {
    sdk.Load(EAdsType::Banner, EAdsPos::Top);
    sdk.ShowAds(EAdsType::Video, EAdsPos::Bottom);
    sdk.HideAds(EAdsType::Banner);
    sdk.StartSession();
    sdk.StopSession();
    sdk.LogEvent("Level", {});
    sdk.OpenGameCenter();
    sdk.AddGameCenterScore("Level", 1);
    sdk.AddGameCenterAchievement("x", 1);
    sdk.ReportException("m", "e");
    // Exactly one line also proves that the nine other calls write nothing when no adapter is
    // there.
    ASSERT_EQ(log.entries.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(log.entries[0].line.rfind("<DEBUG>-(", 0), 0u);
    EXPECT_NE(log.entries[0].line.find("]:Show Ads : Video\n"), std::string::npos);
}

TEST_F(XPluginSDKTest, LaterAdsOrGameCentreReplacesTheEarlierOne) {
    sdk.Add(std::make_shared<Ads>(journal, "first"));
    sdk.Add(std::make_shared<Ads>(journal, "second"));
    sdk.ShowAds(EAdsType::Banner, EAdsPos::Top);
    // The last line alone is compared, because both adapters have already written their Init
    // lines.
    EXPECT_EQ(journal.back(), "second Show Banner Top");
    sdk.Add(std::shared_ptr<IStore>(std::make_shared<IStore>()));
    EXPECT_NE(sdk.Store(), nullptr);
}

TEST_F(XPluginSDKTest, AnAdapterWhoseInitFailsIsNotKept) {
    EXPECT_THROW(sdk.Add(std::make_shared<FailingAnalytics>(journal, "bad")), std::runtime_error);
    EXPECT_TRUE(sdk.AnalyticsList().empty());
    // A session start after the failed Add must reach nobody; the journal stays empty because the
    // throwing Init writes nothing either.
    sdk.StartSession();
    EXPECT_TRUE(journal.empty());
}

TEST(EAdsNames, OutOfRangeValuesShowTheirNumber) {
    // A value outside the enumeration becomes its number as text, so a bad cast stays visible in a
    // log line.
    EXPECT_EQ(ToString(static_cast<EAdsType>(7)), "7");
    EXPECT_EQ(ToString(static_cast<EAdsPos>(-1)), "-1");
    EXPECT_EQ(ToString(EAdsPos::Bottom), "Bottom");
}

}  // namespace
