// Screen registrations: their names, their text form, and a registry that never replaces.
#include "framework/XUIInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "RecordingView.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Scene.h"
#include "framework/XUIRegister.h"

namespace {

using Corvane::XUIInfo;

// The registry is static and outlives a single test, so it is emptied on both sides of each one. A
// name left behind would make the next registration of that name fail, because the first one
// stays.
class XUIInfoTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        XUIInfo::Clear();
    }
    // The order mirrors SetUp: the registry lets go of its scene objects before the base fixture
    // tears the engine down.
    void TearDown() override {
        XUIInfo::Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(XUIInfoTest, PathRegistrationIsNamedAfterItsLastSegment) {
    struct Case {
        std::string path, name;
    };
    // The name is whatever follows the last slash. "ui/screens/Dialog" gives "Dialog", a path
    // without a slash is its own name, and a trailing slash leaves an empty name. The path itself
    // is kept unchanged in all four cases.
    for (const Case& c : {Case{"ui/screens/Dialog", "Dialog"}, Case{"Dialog", "Dialog"},
                          Case{"ui/screens/", ""}, Case{"/Top", "Top"}}) {
        const XUIInfo info(c.path);
        EXPECT_EQ(info.Name(), c.name) << c.path;
        EXPECT_EQ(info.Path(), c.path);
        EXPECT_EQ(info.UIObject(), nullptr);
    }
    EXPECT_EQ(XUIInfo("ui/Dialog").ToString(), "Path : ui/Dialog Name : Dialog");
}

// An object registration has no path at all, which is different from an empty one. The text form
// prints the absent path as nothing, hence the two spaces before "Name".
TEST_F(XUIInfoTest, ObjectRegistrationIsNamedAfterTheObject) {
    auto* panel = engine::SceneObject::Create("GamePanel");
    const XUIInfo info(panel);
    EXPECT_EQ(info.Name(), "GamePanel");
    EXPECT_EQ(info.Path(), std::nullopt);
    EXPECT_EQ(info.UIObject(), panel);
    EXPECT_EQ(info.ToString(), "Path :  Name : GamePanel");
}

// The rule holds across both kinds of registration: neither a second object nor a path with the
// same last segment displaces the first object. The two overloads word their error differently, so
// each message shows which one refused.
TEST_F(XUIInfoTest, FirstRegistrationOfANameStays) {
    auto* first = engine::SceneObject::Create("Dialog");
    auto* second = engine::SceneObject::Create("Dialog");
    XUIInfo::RegisterInfo(first);
    XUIInfo::RegisterInfo(second);
    EXPECT_TRUE(log.Contains("Register UIInfo Error. Because the Dialog name has exist."));
    XUIInfo::RegisterInfo("ui/Dialog");
    EXPECT_TRUE(log.Contains("Register UI Info Failed. because the Dialog name has exist."));
    // One error for each refused registration, and none for the first, accepted one.
    EXPECT_EQ(log.Lines(engine::LogChannel::Error).size(), 2u);
    ASSERT_NE(XUIInfo::GetUIInfo("Dialog"), nullptr);
    EXPECT_EQ(XUIInfo::GetUIInfo("Dialog")->UIObject(), first);
    EXPECT_FALSE(XUIInfo::GetUIInfo("Dialog")->Path().has_value());
}

// The registry only answers null; reporting an unknown name is left to the caller, as the UI
// manager does in GetView.
TEST_F(XUIInfoTest, LookupOfAnUnknownNameIsNullAndSilent) {
    EXPECT_EQ(XUIInfo::GetUIInfo("Nothing"), nullptr);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(XUIInfoTest, LoadWithoutPathOrTemplateIsAnAssertion) {
    auto* panel = engine::SceneObject::Create("Gone");
    XUIInfo byObject(panel);
    // With its object destroyed, this registration would have to load again, but it was made
    // without a path, so Load has nothing to load from.
    engine::SceneObject::Destroy(panel);
    try {
        byObject.Load();
        // FAIL records the failure and leaves the test, so a Load that returns normally cannot
        // pass unnoticed.
        FAIL();
    } catch (const engine::AssertionError& e) {
        EXPECT_STREQ(e.what(), "Load UIObject Error. Because the Path == null");
    }
    // Here a path is present but no template was registered under it, which gives the second
    // message, with both the name and the path in it.
    XUIInfo byPath("ui/Missing");
    try {
        byPath.Load();
        FAIL();
    } catch (const engine::AssertionError& e) {
        EXPECT_STREQ(e.what(), "Load UIInfo Error. Because the Missing view path ui/Missing no exists.");
    }
}

TEST_F(XUIInfoTest, LoadMakesAFreshCopyOfTheTemplate) {
    engine::Resources::RegisterTemplate("ui/Dialog", [] {
        auto* t = engine::SceneObject::Create("DialogTemplate");
        engine::SceneObject::Create("Body", t);
        return t;
    });
    XUIInfo info("ui/Dialog");
    info.Load();
    engine::SceneObject* copy = info.UIObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, engine::Resources::LoadTemplate("ui/Dialog"));
    // Load leaves the copy without a parent. Putting it under the canvas is a separate step, done
    // by the UI manager.
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_NE(copy->FindChild("Body"), nullptr);
}

TEST_F(XUIInfoTest, RegisterHidesAndRegistersItsScreensInOrder) {
    // Outside a load, adding a view to a shown object initialises it at once. Between BeginLoad
    // and EndLoad this is held back, which lets the register hide both panels before their Init
    // would run.
    engine::Scene::BeginLoad();
    auto* reg = engine::SceneObject::Create("UIRegister");
    auto* canvas = engine::SceneObject::Create("Canvas");
    auto* a = engine::SceneObject::Create("Panel", canvas)->AddComponent<ui_test::RecordingView>();
    auto* b = engine::SceneObject::Create("Panel", canvas)->AddComponent<ui_test::RecordingView>();
    reg->AddComponent<Corvane::XUIRegister>(std::vector<Corvane::XView*>{a, b});
    engine::Scene::EndLoad();
    EXPECT_FALSE(a->Owner()->ActiveSelf());
    EXPECT_FALSE(b->Owner()->ActiveSelf());
    EXPECT_FALSE(a->IsInit()) << "a hidden screen is not initialised at scene creation";
    ASSERT_NE(XUIInfo::GetUIInfo("Panel"), nullptr);
    // Both panels have the same name, so the order of the list decides: the first one is
    // registered and the second is refused, though it is hidden all the same.
    EXPECT_EQ(XUIInfo::GetUIInfo("Panel")->UIObject(), a->Owner());
    EXPECT_TRUE(log.Contains("Register UIInfo Error. Because the Panel name has exist."));
}

}  // namespace
