// A start scene as the game builds it: a register in front of the canvas, the five screens
// under the canvas (each a recording view), the input event object, and the UI manager.
#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RecordingView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/XUIInfo.h"
#include "framework/XUIManager.h"
#include "framework/XUIRegister.h"

namespace ui_test {

class UiSceneFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Corvane::XUIInfo::Clear();
        engine::Scene::BeginLoad();
        auto* reg = engine::SceneObject::Create("UIRegister");
        canvas = engine::SceneObject::Create("Canvas");
        eventSystem = engine::SceneObject::Create("EventSystem");
        std::vector<Corvane::XView*> list;
        for (const char* name : {"IntroPanel", "GamePanel", "StartPanel", "SettingPanel", "GameOverPanel"}) {
            auto* view = engine::SceneObject::Create(name, canvas)->AddComponent<RecordingView>();
            view->journal = &journal;
            list.push_back(view);
        }
        reg->AddComponent<Corvane::XUIRegister>(list);
        engine::Scene::EndLoad();
        manager = engine::SceneObject::Create("GameManager")->AddComponent<Corvane::XUIManager>();
        journal.stack = manager->UIContext();
    }
    void TearDown() override {
        Corvane::XUIInfo::Clear();
        EngineFixture::TearDown();
    }
    [[nodiscard]] RecordingView* View(const std::string& name) const {
        return canvas->FindChild(name)->GetComponent<RecordingView>();
    }

    Journal journal;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* eventSystem = nullptr;
    Corvane::XUIManager* manager = nullptr;
};

}  // namespace ui_test
