// The facade: the controller, the "GameManager" host and the manager registry.
#include "framework/XFacade.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/core/Errors.h"
#include "engine/scene/Scene.h"

using namespace Corvane;

namespace {

// Checks that the facade creates one host object for its managers, registers each manager type
// once, and owns a controller that holds the models. This probe manager reports from inside its
// Init, through static fields, what the facade and the host looked like at that moment. The
// fixture therefore resets those fields and sets the facade pointer before a test registers
// anything. Further tests cover scene unloading, a destroyed host, repeated initialisation and use
// without initialisation.
struct Probe : engine::ComponentOf<Probe, XManager> {
    static inline XFacade* facade = nullptr;
    static inline int inits = 0;
    // Starts as true so that the false expected later can only have been written by Init.
    static inline bool sawItself = true;
    static inline bool ownerWasHost = false;
    void Init() override {
        ++inits;
        // The lookup runs while registration is still under way, so it finds null if the manager
        // is entered only after Init returns.
        sawItself = facade->GetManager<Probe>() != nullptr;
        ownerWasHost = Owner() != nullptr && Owner()->Name() == "GameManager";
    }
};
struct Second : engine::ComponentOf<Second, XManager> {};
struct ProbeModel : XModel {};

class XFacadeTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Opens the framework's logging, so that the check for unwanted log entries does not pass
        // merely because logging was off.
        XLog::OpenLog(XLog::All);
        // Must be set before a Probe is registered, because Init calls through this pointer.
        Probe::facade = &facade;
        Probe::inits = 0;
        Probe::sawItself = true;
        Probe::ownerWasHost = false;
        facade.InitFramework();
    }
    XFacade facade;
};

TEST_F(XFacadeTest, RegisterManagerRunsInitInsideBeforeTheManagerIsRegistered) {
    Probe* p = facade.RegisterManager<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Probe::inits, 1);
    EXPECT_FALSE(Probe::sawItself);
    EXPECT_TRUE(Probe::ownerWasHost);
    EXPECT_EQ(facade.GetManager<Probe>(), p);
    // A second registration hands back the first manager and runs nothing again.
    EXPECT_EQ(facade.RegisterManager<Probe>(), p);
    EXPECT_EQ(Probe::inits, 1);
    // One component on the host shows that the repeated registration did not attach a second
    // Probe.
    EXPECT_EQ(facade.GameManager()->ComponentCount(), 1u);
}

TEST_F(XFacadeTest, ManagersShareOneKeptHostAndUnknownOnesAreNullWithoutALog) {
    EXPECT_EQ(facade.GetManager<Second>(), nullptr);
    Probe* p = facade.RegisterManager<Probe>();
    Second* s = facade.RegisterManager<Second>();
    EXPECT_EQ(p->Owner(), s->Owner());
    engine::SceneObject* host = facade.GameManager();
    EXPECT_EQ(host, p->Owner());
    EXPECT_EQ(host->Name(), "GameManager");
    EXPECT_TRUE(host->KeptAcrossLoads());
    EXPECT_EQ(engine::SceneObject::Find("GameManager"), host);
    engine::Scene::UnloadScene();
    // Runs a frame after the unload, so that the checks see the state once the frame has been
    // processed.
    Frames(1);
    EXPECT_FALSE(host->IsDestroyed());
    EXPECT_EQ(facade.GetManager<Second>(), s);
    // The lookup of an unregistered manager at the top must not have logged a warning or an error.
    for (const auto& e : log.entries) EXPECT_EQ(e.channel, engine::LogChannel::Info) << e.line;
}

TEST_F(XFacadeTest, ADestroyedHostIsMadeAgainAndItsManagersCountAsAbsent) {
    facade.RegisterManager<Probe>();
    engine::SceneObject::Destroy(facade.GameManager());
    Frames(1);
    // The managers went with their host, so the facade must report null and not a pointer to a
    // destroyed component.
    EXPECT_EQ(facade.GetManager<Probe>(), nullptr);
    // Asking for the host makes a new one, and the registration below must attach to it instead of
    // making another.
    engine::SceneObject* host = facade.GameManager();
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(host->IsDestroyed());
    Probe* again = facade.RegisterManager<Probe>();
    EXPECT_EQ(again->Owner(), host);
    // One Init for the first Probe and one for its replacement.
    EXPECT_EQ(Probe::inits, 2);
}

TEST_F(XFacadeTest, InitFrameworkTwiceKeepsTheControllerAndItsModels) {
    XController* controller = facade.Controller();
    ASSERT_NE(controller, nullptr);
    controller->RegisterModel<ProbeModel>();
    facade.InitFramework();
    EXPECT_EQ(facade.Controller(), controller);
    // The model registered before the second call is still found, so neither the controller nor
    // its contents were replaced.
    EXPECT_EQ(facade.GetModel<ProbeModel>(), controller->GetModel<ProbeModel>());
}

TEST_F(XFacadeTest, TheBaseFacadeCannotStartAndNeedsItsFramework) {
    try {
        facade.StartUp();
        FAIL() << "StartUp of the base facade returned";
    } catch (const engine::NotImplementedError& e) { EXPECT_STREQ(e.what(), "Facade need to be implement."); }
    // Without InitFramework there is no controller, so a model lookup raises NullReferenceError.
    // The initialised facade has one and raises MissingKeyError for the unregistered model
    // instead, unlike GetManager, which returns null.
    XFacade bare;
    EXPECT_EQ(bare.Controller(), nullptr);
    EXPECT_THROW((void)bare.GetModel<ProbeModel>(), engine::NullReferenceError);
    EXPECT_THROW((void)facade.GetModel<ProbeModel>(), engine::MissingKeyError);
}

}  // namespace
