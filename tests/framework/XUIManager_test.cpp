// The UI manager: finding the canvas and the input event object, turning names into views
// once, and the switch that blocks pointer input.
#include "framework/XUIManager.h"

#include <gtest/gtest.h>

#include <string>

#include "UiSceneFixture.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"

namespace {

using Corvane::XUIInfo;
using Corvane::XUIManager;

// These tests start with a canvas, an event object and a running manager in place. Cases where one
// of those is absent use XUIManagerBare below.
class XUIManagerTest : public ui_test::UiSceneFixture {};

TEST_F(XUIManagerTest, InitFindsCanvasAndEventSystem) {
    EXPECT_TRUE(log.Contains("UI Manager Init."));
    EXPECT_EQ(manager->Root(), canvas);
    ASSERT_NE(manager->UIContext(), nullptr);
    EXPECT_EQ(manager->UIContext()->Count(), 0u);
}

TEST_F(XUIManagerTest, RaycastSwitchDoesNotCount) {
    manager->CloseRaycast();
    EXPECT_FALSE(eventSystem->ActiveSelf());
    manager->OpenRaycast();
    EXPECT_TRUE(eventSystem->ActiveSelf());
    // Two closes followed by one open must leave input enabled. The switch is a plain on and off
    // state, so nested callers cannot rely on their closes being counted.
    manager->CloseRaycast();
    manager->CloseRaycast();
    manager->OpenRaycast();
    EXPECT_TRUE(eventSystem->ActiveSelf());
    manager->OpenRaycast();
    EXPECT_TRUE(eventSystem->ActiveSelf());
}

TEST_F(XUIManagerTest, SceneScreenIsCachedNotCopied) {
    // An unchanged number of children shows that a screen already in the scene is used as it is,
    // and not copied.
    const size_t children = canvas->ChildCount();
    auto* game = View("GamePanel");
    EXPECT_EQ(manager->GetView("GamePanel"), game);
    EXPECT_EQ(canvas->ChildCount(), children);
    EXPECT_EQ(game->Owner()->Name(), "GamePanel");
    // A cached name does not touch the scene again.
    game->Owner()->SetName("Renamed");
    // The lookup still succeeds under the old name after the object was renamed, so the cache goes
    // by the name that was asked for. It also leaves the new object name alone.
    EXPECT_EQ(manager->GetView("GamePanel"), game);
    EXPECT_EQ(game->Owner()->Name(), "Renamed");
    EXPECT_FALSE(game->Owner()->ActiveSelf()) << "materialising does not show";
}

// An unknown name is an ordinary failure with a log line and a null result, unlike a registered
// path without a template, which throws.
TEST_F(XUIManagerTest, UnknownNameIsNullAndLogged) {
    EXPECT_EQ(manager->GetView("NoSuchPanel"), nullptr);
    EXPECT_TRUE(log.Contains("Get View Failed. because the NoSuchPanel not exist info."));
}

TEST_F(XUIManagerTest, TemplateScreenIsCopiedOnceUnderTheCanvas) {
    // Counts how often the factory builds the template, so the second lookup can be shown to build
    // nothing.
    int made = 0;
    engine::Resources::RegisterTemplate("ui/screens/Dialog", [&made] {
        ++made;
        auto* t = engine::SceneObject::Create("DialogTemplate");
        t->SetLocalPosition({10, 20, 0});
        t->AddComponent<ui_test::RecordingView>();
        return t;
    });
    // Moving the canvas makes the two ways of attaching a child differ. Keeping the local position
    // gives 10, 20, 0, while keeping the world position would turn it into -90, 20, 0.
    canvas->SetLocalPosition({100, 0, 0});
    XUIInfo::RegisterInfo("ui/screens/Dialog");
    Corvane::XView* view = manager->GetView("Dialog");
    ASSERT_NE(view, nullptr);
    engine::SceneObject* ui = view->Owner();
    EXPECT_EQ(ui->Parent(), canvas);
    // The copy takes the registered name, not the template's own "DialogTemplate".
    EXPECT_EQ(ui->Name(), "Dialog");
    EXPECT_EQ(ui->LocalPosition(), (engine::Vec3{10, 20, 0})) << "local placement kept";
    // The registration now holds the copy placed under the canvas, not the template.
    EXPECT_EQ(XUIInfo::GetUIInfo("Dialog")->UIObject(), ui);

    const size_t children = canvas->ChildCount();
    EXPECT_EQ(manager->GetView("Dialog"), view);
    EXPECT_EQ(canvas->ChildCount(), children);
    EXPECT_EQ(made, 1);
}

TEST_F(XUIManagerTest, MissingTemplateIsAnAssertion) {
    XUIInfo::RegisterInfo("ui/Missing");
    EXPECT_THROW((void)manager->GetView("Missing"), engine::AssertionError);
}

TEST_F(XUIManagerTest, ScreenWithoutViewIsNotCached) {
    auto* plain = engine::SceneObject::Create("Plain", canvas);
    XUIInfo::RegisterInfo(plain);
    // The same failing lookup runs twice on purpose. Two errors show that the null result was not
    // remembered, which is what allows the later lookup to succeed once a view has been added.
    EXPECT_EQ(manager->GetView("Plain"), nullptr);
    EXPECT_EQ(manager->GetView("Plain"), nullptr);
    EXPECT_EQ(log.Lines(engine::LogChannel::Error).size(), 2u);
    EXPECT_TRUE(log.Contains("Instance View Failed. because the Plain view no XView Component."));
    // Once it has a view, the next lookup finds it.
    auto* view = plain->AddComponent<ui_test::RecordingView>();
    EXPECT_EQ(manager->GetView("Plain"), view);
}

// Only a screen without a parent is moved under the canvas. One that already has a parent keeps
// it, even if that parent lies outside the canvas.
TEST_F(XUIManagerTest, ParentedScreenStaysWhereItIs) {
    auto* holder = engine::SceneObject::Create("Holder");
    auto* view = engine::SceneObject::Create("Elsewhere", holder)->AddComponent<ui_test::RecordingView>();
    XUIInfo::RegisterInfo(view->Owner());
    EXPECT_EQ(manager->GetView("Elsewhere"), view);
    EXPECT_EQ(view->Owner()->Parent(), holder);
}

// Starts from an empty registry and builds no scene, so each test decides which objects the
// manager will find. Adding the manager to an object runs its initialisation at once, so those
// objects must be created first.
class XUIManagerBare : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        XUIInfo::Clear();
    }
    void TearDown() override {
        XUIInfo::Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(XUIManagerBare, WithoutCanvasNothingIsOpened) {
    auto* hidden = engine::SceneObject::Create("GamePanel");
    // Hidden before the view is added, because a view on a shown object is initialised at
    // creation. That would spoil the final check that nothing touched this screen.
    hidden->SetActive(false);
    auto* panel = hidden->AddComponent<ui_test::RecordingView>();
    XUIInfo::RegisterInfo(hidden);
    auto* manager = engine::SceneObject::Create("GameManager")->AddComponent<XUIManager>();
    EXPECT_TRUE(log.Contains("Canvas not find!"));
    EXPECT_EQ(manager->UIContext(), nullptr);
    // The screen is registered and could be found, so the absent canvas alone must stop these
    // calls. With a null context, each of them has to return without touching the stack.
    manager->Push("GamePanel");
    manager->Pop();
    EXPECT_FALSE(manager->IsOpen("GamePanel"));
    EXPECT_EQ(manager->GetView("GamePanel"), nullptr);
    EXPECT_FALSE(panel->IsInit());
}

TEST_F(XUIManagerBare, WithoutEventSystemTheSwitchDoesNothing) {
    // The canvas is present, so the event object is the only thing the manager lacks. Both
    // switches must then do nothing, without an error line.
    engine::SceneObject::Create("Canvas");
    auto* manager = engine::SceneObject::Create("GameManager")->AddComponent<XUIManager>();
    manager->CloseRaycast();
    manager->OpenRaycast();
    EXPECT_TRUE(log.Lines(engine::LogChannel::Error).empty());
}

}  // namespace
