// What the rooms above the scene hook into it: a clear runs the clear hooks; a pause runs the
// pause hooks before any component hears of it, a resume runs none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

using engine::Scene;

namespace {

std::vector<std::string> g_heard;

class PauseListener : public engine::ComponentOf<PauseListener> {
public:
    void OnApplicationPause(bool paused) override {
        g_heard.push_back(paused ? "component paused" : "component resumed");
    }
};

// Added once per process, as the rooms above add theirs.
void AddTestHooks() {
    static const bool added = [] {
        Scene::AddClearHook([] { g_heard.push_back("clear hook"); });
        Scene::AddPauseHook([] { g_heard.push_back("pause hook"); });
        return true;
    }();
    (void)added;
}

class SceneHooksTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AddTestHooks();
        g_heard.clear();
    }
};

TEST_F(SceneHooksTest, APauseRunsThemBeforeTheComponentsAResumeDoesNot) {
    engine::SceneObject::Create("Listener")->AddComponent<PauseListener>();
    Frames(1);
    Scene::NotifyPause(true);
    Scene::NotifyPause(false);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"pause hook", "component paused", "component resumed"}));
}

TEST_F(SceneHooksTest, AClearRunsThemOnce) {
    engine::SceneObject::Create("Listener")->AddComponent<PauseListener>();
    Scene::Clear();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"clear hook"}));
    EXPECT_TRUE(Scene::Roots().empty());
}

}  // namespace
