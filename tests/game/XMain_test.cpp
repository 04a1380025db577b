// The start-up sequence with the real managers and models, and the root's focus and pause
// state machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/runtime/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "framework/XIl8NManager.h"
#include "framework/XLog.h"
#include "framework/XPluginSDK.h"
#include "framework/XStorageManager.h"
#include "framework/XUIManager.h"
#include "framework/XUIRegister.h"
#include "framework/XView.h"
#include "game/XGame.h"
#include "game/XMain.h"
#include "game/model/XModelData.h"
#include "game/model/XModelGuass.h"
#include "game/model/XModelMap.h"
#include "game/model/XModelServices.h"
#include "game/plugins/AdsSdk.h"
#include "game/plugins/FirebaseSdk.h"
#include "game/plugins/TalkingDataSdk.h"

namespace {

// Adds nothing to the base view, so the two first screens show the plain base behaviour under the
// real managers.
class PlainView : public engine::ComponentOf<PlainView, Corvane::XView> {};

// Records the events of the start-up and of the pause state machine.
struct EventRecorder {
    // All handlers append to this one list, so the order between different events can be checked
    // as well as their number.
    std::vector<std::string> seen;
    // The first argument of the event is the name of the track, which gives entries such as
    // "PlayMusic BGMusic".
    void Music(Corvane::XEventParams* p) { seen.push_back("PlayMusic " + p->GetArgv<std::string>(0)); }
    void Stop(Corvane::XEventParams* p) { seen.push_back("StopMusic " + p->GetArgv<std::string>(0)); }
    void Language(Corvane::XEventParams*) { seen.push_back("OnChangeLanguage"); }
    void Pause(Corvane::XEventParams*) { seen.push_back("AppPause"); }
    void Focus(Corvane::XEventParams*) { seen.push_back("AppFocus"); }
};

class XMainTest : public testing_support::EngineFixture {
protected:
    // A scene with the canvas, the input event object, the two first screens and the root.
    XMain* BuildScene() {
        // Nothing starts while the load is open. The register and the root therefore see the
        // complete scene, whatever the order of creation.
        engine::Scene::BeginLoad();
        auto* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto* intro = engine::SceneObject::Create("IntroPanel", canvas)->AddComponent<PlainView>();
        auto* game = engine::SceneObject::Create("GamePanel", canvas)->AddComponent<PlainView>();
        // The list is filled after the register has been added. This works because the register
        // reads it only when the load ends; outside a load it would find an empty list and
        // register no screen.
        canvas->AddComponent<Corvane::XUIRegister>()->m_views = {intro, game};
        XMain* main = engine::SceneObject::Create("Main")->AddComponent<XMain>();
        engine::Scene::EndLoad();
        return main;
    }

    // Reading an accessor before the root starts creates the facade early; the start-up
    // then fills that same instance.
    void Listen() {
        // Call this after BuildScene and before the first frame. Start-up sends its events in that
        // frame, so handlers registered later would miss them.
        auto* c = XGame::Controller();
        c->RegisterEvent("PlayMusic", Corvane::XEventHandler::Bind(&rec, &EventRecorder::Music));
        c->RegisterEvent("StopMusic", Corvane::XEventHandler::Bind(&rec, &EventRecorder::Stop));
        c->RegisterEvent("OnChangeLanguage", Corvane::XEventHandler::Bind(&rec, &EventRecorder::Language));
        c->RegisterEvent("AppPause", Corvane::XEventHandler::Bind(&rec, &EventRecorder::Pause));
        c->RegisterEvent("AppFocus", Corvane::XEventHandler::Bind(&rec, &EventRecorder::Focus));
    }

    // Counts over the whole event list of the adapter, not since the last call. A test that looks
    // for a change has to take the count beforehand and compare with it.
    [[nodiscard]] int Sessions(TalkingDataSdkEvent::Kind kind) const {
        const auto& ev = TalkingDataSdk::Events();
        return static_cast<int>(
            std::count_if(ev.begin(), ev.end(), [kind](const auto& e) { return e.What == kind; }));
    }

    EventRecorder rec;
};

TEST_F(XMainTest, FirstRunStartsEverythingInOrderAndOpensTheTutorial) {
    XMain* main = BuildScene();
    Listen();
    // Taken before the first frame, to show afterwards that start-up filled this facade and did
    // not replace it. A replacement would lose the handlers registered above.
    XGameFacade* early = XGameFacade::Instance();
    // A single frame runs the whole start-up, so everything below is checked right after it.
    Frames(1);

    EXPECT_EQ(XGameFacade::Instance(), early);
    EXPECT_NE(XGame::UIManager(), nullptr);
    EXPECT_NE(XGame::Il18Manager(), nullptr);
    EXPECT_NE(XGame::PluginsSDK(), nullptr);
    EXPECT_NE(XGame::StorageManager(), nullptr);
    EXPECT_NE(XGame::GetModel<XModelGuass>(), nullptr);
    EXPECT_EQ(XGame::GetModel<XModelMap>()->LevelId(), 1);
    // No "IsIntro" value was stored, which counts as a first run and opens the tutorial in place
    // of the game screen.
    EXPECT_TRUE(XGame::UIManager()->IsOpen("IntroPanel"));
    EXPECT_FALSE(XGame::UIManager()->IsOpen("GamePanel"));
    // The language is announced before the music request, and music is on by default.
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"OnChangeLanguage", "PlayMusic BGMusic"}));
    // The frame rate is compared with the root's own field, so the test holds whatever value that
    // field has.
    EXPECT_EQ(engine::Application::TargetFrameRate(), main->FPS);
    EXPECT_TRUE(main->Owner()->KeptAcrossLoads());
    // The second analytics adapter opened its first session while it was added.
    EXPECT_EQ(Sessions(TalkingDataSdkEvent::Kind::SessionStarted), 1);
    // The running game writes no log line.
    EXPECT_FALSE(Corvane::XLog::IsLog(Corvane::XLog::All));
}

TEST_F(XMainTest, AfterTheTutorialTheGameScreenOpensAndMusicOffSendsOnlyStop) {
    // Both values are read during start-up, so they must be stored before the frame that runs it.
    // "IsIntro" at 1 selects the game screen, and "MusicStatus" at 0 turns the music request into
    // a stop.
    engine::Preferences::SetInt("IsIntro", 1);
    engine::Preferences::SetInt("MusicStatus", 0);
    BuildScene();
    Listen();
    Frames(1);
    EXPECT_TRUE(XGame::UIManager()->IsOpen("GamePanel"));
    EXPECT_FALSE(XGame::UIManager()->IsOpen("IntroPanel"));
    // The language still comes first, and no PlayMusic is sent before or after the stop.
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"OnChangeLanguage", "StopMusic BGMusic"}));
}

TEST_F(XMainTest, PauseStateMachineMakesOneCallPerChange) {
    BuildScene();
    Listen();
    Frames(1);
    // Drops what start-up recorded, so the lists below hold only the events of the pause state
    // machine.
    rec.seen.clear();
    // Start-up has already opened a session, so the resume is checked as an increase over this
    // count.
    const int started = Sessions(TalkingDataSdkEvent::Kind::SessionStarted);

    engine::Scene::NotifyFocus(true);  // at launch: already running, nothing happens
    EXPECT_TRUE(rec.seen.empty());

    // Losing focus and being paused arrive as two notifications for one change. The first one
    // switches the state and sends AppPause; the second finds the state already set and does
    // nothing.
    engine::Scene::NotifyFocus(false);
    engine::Scene::NotifyPause(true);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"AppPause"}));
    EXPECT_EQ(Sessions(TalkingDataSdkEvent::Kind::SessionEnded), 1);

    // The way back works alike: the first notification sends AppFocus and opens one new session,
    // and the second adds nothing.
    engine::Scene::NotifyPause(false);
    engine::Scene::NotifyFocus(true);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"AppPause", "AppFocus"}));
    EXPECT_EQ(Sessions(TalkingDataSdkEvent::Kind::SessionStarted), started + 1);
}

TEST_F(XMainTest, WithoutThePluginServiceOnlyTheStateChanges) {
    // No scene is built and no frame runs, so start-up has not created the plugin service when the
    // state is switched by hand.
    auto* main = engine::SceneObject::Create("Main")->AddComponent<XMain>();
    Listen();
    main->SetPaused(true);
    main->SetPaused(false);
    // Without that service neither the application's own events nor the analytics sessions may
    // appear, and both calls must still return normally.
    EXPECT_TRUE(rec.seen.empty());
    EXPECT_TRUE(TalkingDataSdk::Events().empty());
}

}  // namespace

namespace {

TEST_F(XMainTest, AnInterstitialAsksToBeShownOnceItsLoadArrives) {
    BuildScene();
    // Start-up has to run first, because it creates the plugin service used on the next line.
    Frames(1);
    XGame::PluginsSDK()->ShowAds(Corvane::EAdsType::FullScreen, Corvane::EAdsPos::Center);
    // The request only begins the load, so nothing is shown yet. The load arrives in the following
    // frame, and its arrival shows the advertisement exactly once without a second request.
    EXPECT_TRUE(AdsSdk::EventsOf(AdsSdkEvent::Kind::InterstitialShown).empty());
    Frames(1);
    EXPECT_EQ(AdsSdk::EventsOf(AdsSdkEvent::Kind::InterstitialShown).size(), 1u);
}

}  // namespace
