// The engine object: its context of state by type, the order in which that state goes, and
// a fresh engine knowing nothing of the one before it.
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clipboard.h"
#include "engine/runtime/Preferences.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Gui.h"

namespace {

using engine::Context;
using engine::Engine;

// Kept at file scope so destructors can still append while the Context or Engine holding them is
// being torn down. It also outlives each test, so a test that checks it clears it first.
std::vector<std::string> g_ended;  // what the test entries saw as they went

struct First {
    ~First() { g_ended.push_back("first"); }
    int value = 1;
};
struct Second {
    // The default of 2 lets Get make a Second with no arguments, while Emplace can pass its own
    // value.
    explicit Second(int v = 2) : value(v) {}
    ~Second() { g_ended.push_back("second"); }
    int value;
};
// Makes a First again as it goes, as a module's destructor reaching another module would.
struct Reviver {
    // There is no default constructor, so a Reviver goes in through Emplace with the context it
    // will reach back into.
    explicit Reviver(Context& c) : context(c) {}
    ~Reviver() {
        g_ended.push_back("reviver");
        // The name is logged before this Get, so "reviver" comes ahead of the "first" logged when
        // the new First ends.
        context.Get<First>().value = 7;
    }
    Context& context;
};

TEST(Context, HoldsOneOfEachTypeAndDestroysNewestFirst) {
    g_ended.clear();
    {
        Context c;
        EXPECT_EQ(c.Find<First>(), nullptr);
        First& first = c.Get<First>();
        EXPECT_EQ(&c.Get<First>(), &first) << "a second Get finds the same";
        EXPECT_EQ(c.Emplace<Second>(5).value, 5);
        // The 9 is dropped: the Second made with 5 stays, and Size below counts two entries, not
        // three.
        EXPECT_EQ(c.Emplace<Second>(9).value, 5) << "an Emplace of a type held keeps it";
        EXPECT_EQ(c.Find<First>(), &first);
        EXPECT_EQ(c.Size(), 2u);

        // Erase runs the destructor at once, as g_ended shows below. The Get that follows makes a
        // new First, which is now newer than Second and so goes before it at the end of the scope.
        c.Erase<First>();
        EXPECT_EQ(c.Find<First>(), nullptr);
        EXPECT_EQ(g_ended, (std::vector<std::string>{"first"}));
        EXPECT_EQ(c.Get<First>().value, 1) << "made anew after an Erase";
        g_ended.clear();
    }
    EXPECT_EQ(g_ended, (std::vector<std::string>{"first", "second"})) << "newest first";
}

TEST(Context, WhatADestructorMakesAgainIsDestroyedToo) {
    g_ended.clear();
    {
        Context c;
        // Reviver goes in before First, so First ends first. Reviver's destructor then finds no
        // First, makes another, and that one must be destroyed as well, which gives three entries.
        c.Emplace<Reviver>(c);
        (void)c.Get<First>();
    }
    EXPECT_EQ(g_ended, (std::vector<std::string>{"first", "reviver", "first"}));
}

TEST(Engine, TheLastMadeIsCurrentAndTheOneBeforeItComesBack) {
    Engine outer;
    EXPECT_EQ(&Engine::Current(), &outer);
    {
        Engine inner;
        EXPECT_EQ(&Engine::Current(), &inner);
    }
    EXPECT_EQ(&Engine::Current(), &outer);
}

// Each module's state, changed in one engine: a new engine starts from the defaults, and the
// first has its own again once the new one ends.
TEST(Engine, AFreshEngineForgetsEveryModulesState) {
    // The functions take no engine, so the same pair acts on whichever engine is current when it
    // is called. Each change must leave a state that differs from the default, or changed could
    // not tell the two engines apart.
    struct Module {
        const char* name;
        std::function<void()> change;
        std::function<bool()> changed;
    };
    const std::vector<Module> modules = {
        {"time", [] { engine::Time::Advance(0.5); }, [] { return engine::Time::FrameCount() == 1; }},
        {"time scale", [] { engine::Time::SetTimeScale(0.25f); },
         [] { return engine::Time::TimeScale() == 0.25f; }},
        {"quit", [] { engine::Application::Quit(); }, [] { return engine::Application::QuitRequested(); }},
        {"language", [] { engine::Application::SetSystemLanguage(engine::SystemLanguage::Thai); },
         [] { return engine::Application::GetSystemLanguage() == engine::SystemLanguage::Thai; }},
        {"preferences", [] { engine::Preferences::SetInt("k", 3); },
         [] { return engine::Preferences::HasKey("k"); }},
        {"clipboard", [] { engine::Clipboard::SetText("copied"); },
         [] { return engine::Clipboard::Text() == "copied"; }},
        {"tween paths",
         [] {
             engine::TweenPaths::Register("p", {{0, 0, 0}, {1, 1, 0}});
         },
         [] { return engine::TweenPaths::Find("p") != nullptr; }},
        {"gui labels",
         [] {
             engine::Gui::DrawLabel({0, 0, 1, 1}, "x", {}, 10);
         },
         [] { return !engine::Gui::Labels().empty(); }},
        {"scene", [] { (void)engine::SceneObject::Create("Left"); },
         [] { return engine::SceneObject::Find("Left") != nullptr; }},
    };
    // Declared before the engine so that it is destroyed after it: the engine is handed its
    // address and still reports it at the end of the test.
    engine::MemoryLogSink sink;
    Engine first;
    engine::Application::SetPersistentDataPath(::testing::TempDir() + "unlit-engine-test");
    engine::Log::SetSink(&sink);
    for (const Module& m : modules) {
        m.change();
        // Fatal on purpose: if a change did not take, the check for its absence in the second
        // engine would pass without proving anything.
        ASSERT_TRUE(m.changed()) << m.name;
    }
    {
        Engine second;
        // A different folder from the first engine's, so preferences cannot be shared through one
        // path.
        engine::Application::SetPersistentDataPath(::testing::TempDir() + "unlit-engine-test-2");
        EXPECT_NE(engine::Log::Sink(), &sink);
        for (const Module& m : modules) EXPECT_FALSE(m.changed()) << m.name;
    }
    EXPECT_EQ(engine::Log::Sink(), &sink);
    for (const Module& m : modules) EXPECT_TRUE(m.changed()) << m.name << " came back";
}

// A component that, as its object goes, reaches state made after the scene's.
class Reaching : public engine::ComponentOf<Reaching> {
public:
    ~Reaching() override {
        g_ended.push_back(engine::Clipboard::Text());
        // Find rather than Get, so a Second already gone is recorded as "0" instead of being made
        // again.
        g_ended.push_back(std::to_string(engine::Engine::Current().Context().Find<Second>() ? 1 : 0));
    }
};

TEST(Engine, TheSceneGoesFirstWhileEverythingElseIsThere) {
    g_ended.clear();
    {
        Engine e;
        // The component is made before the clipboard text and Second, so newest first alone would
        // end Second ahead of it. The expected order shows the scene going before both.
        engine::SceneObject::Create("Holder")->AddComponent<Reaching>();
        engine::Clipboard::SetText("still here");
        (void)e.Context().Get<Second>();
    }
    EXPECT_EQ(g_ended, (std::vector<std::string>{"still here", "1", "second"}));
}

}  // namespace
