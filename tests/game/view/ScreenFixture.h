// A scene with the canvas, the input event object and the screens a test builds, started the
// way the game starts, with recorders on the advertisement and game-centre services and on
// the controller's events.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"
#include "framework/IAds.h"
#include "framework/IGameCenter.h"
#include "framework/XEventHandler.h"
#include "framework/XEventParams.h"
#include "framework/XIl8NManager.h"
#include "framework/XPluginSDK.h"
#include "framework/XUIInfo.h"
#include "framework/XUIManager.h"
#include "framework/XUIRegister.h"
#include "framework/XView.h"
#include "game/XGame.h"
#include "game/XGameFacade.h"
#include "game/model/XModelData.h"
#include "game/model/XModelMap.h"

namespace screens_test {

// A screen with no content of its own, standing in for screens not under test.
class StubView : public engine::ComponentOf<StubView, Corvane::XView> {};

// What the advertisement service was asked, in order: "Show Banner Top", "Hide Banner", ...
class RecordingAds : public Corvane::IAds {
public:
    explicit RecordingAds(std::vector<std::string>* out) : m_out(out) {}
    void Init() override {}
    void Load(Corvane::EAdsType, Corvane::EAdsPos) override {}
    void Show(Corvane::EAdsType type, Corvane::EAdsPos pos) override {
        m_out->push_back(std::string("Show ") + TypeName(type) + " " + PosName(pos));
    }
    void Hide(Corvane::EAdsType type) override { m_out->push_back(std::string("Hide ") + TypeName(type)); }

private:
    static const char* TypeName(Corvane::EAdsType t) {
        switch (t) {
            case Corvane::EAdsType::Banner: return "Banner";
            case Corvane::EAdsType::FullScreen: return "FullScreen";
            default: return "Video";
        }
    }
    static const char* PosName(Corvane::EAdsPos p) {
        switch (p) {
            case Corvane::EAdsPos::Center: return "Center";
            case Corvane::EAdsPos::Top: return "Top";
            default: return "Bottom";
        }
    }
    std::vector<std::string>* m_out;
};

class RecordingGameCenter : public Corvane::IGameCenter {
public:
    explicit RecordingGameCenter(std::vector<std::string>* out) : m_out(out) {}
    void Init() override {}
    void Open() override { m_out->push_back("OpenGameCenter"); }
    void AddScore(const std::string&, int) override {}
    void AddAchievement(const std::string&, double) override {}

private:
    std::vector<std::string>* m_out;
};

// One event name, recorded as "Name arg0" (or "Name" without arguments).
class EventRecorder {
public:
    EventRecorder(std::string name, std::vector<std::string>* out) : m_name(std::move(name)), m_out(out) {}
    void On(Corvane::XEventParams* params) {
        const std::string arg = params != nullptr ? params->GetArgv(0).ToString() : std::string();
        m_out->push_back(arg.empty() ? m_name : m_name + " " + arg);
    }

private:
    std::string m_name;
    std::vector<std::string>* m_out;
};

class ScreenFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // A screen under the canvas that only shows and hides.
    Corvane::XView* AddStubScreen(const std::string& name) {
        auto* o = engine::SceneObject::Create(name, canvas);
        o->SetSize({engine::Canvas::kWidth, engine::Canvas::kHeight});
        return o->AddComponent<StubView>();
    }

    // Registers the screens built so far, as the scene does, then runs the game's start-up
    // (which opens the first screen) and puts the recorders in place.
    void StartGame(const std::vector<Corvane::XView*>& views) {
        canvas->AddComponent<Corvane::XUIRegister>(views);
        XGameFacade::Instance()->StartUp();
        auto* sdk = XGame::PluginsSDK();
        sdk->Add(std::static_pointer_cast<Corvane::IAds>(std::make_shared<RecordingAds>(&services)));
        sdk->Add(
            std::static_pointer_cast<Corvane::IGameCenter>(std::make_shared<RecordingGameCenter>(&services)));
        for (const char* name : {"PlayMusic", "StopMusic", "PlayEffect", "NextGame", "RefreshMap"}) {
            m_recorders.push_back(std::make_unique<EventRecorder>(name, &events));
            XGame::Controller()->RegisterEvent(
                name, Corvane::XEventHandler::Bind(m_recorders.back().get(), &EventRecorder::On));
        }
    }

    static XModelMap* Map() { return XGame::GetModel<XModelMap>(); }
    static XModelData* Data() { return XGame::GetModel<XModelData>(); }
    static Corvane::XUIManager* UI() { return XGame::UIManager(); }
    static std::string Text(const char* key, const engine::Values& args = {}) {
        return XGame::Il18Manager()->GetValueByKey(key, args);
    }

    // A player's tap on the middle of an object, through pointer input.
    static void Tap(const engine::SceneObject* object) {
        engine::Input::Click(engine::Input::CanvasPoint(*object));
    }
    static void Tap(engine::Vec2 point) { engine::Input::Click(point); }

    [[nodiscard]] size_t Count(const std::vector<std::string>& log, const std::string& line) const {
        return static_cast<size_t>(std::count(log.begin(), log.end(), line));
    }

    engine::SceneObject* canvas = nullptr;
    std::vector<std::string> events;    // controller events heard since StartGame
    std::vector<std::string> services;  // advertisement and game-centre requests

private:
    std::vector<std::unique_ptr<EventRecorder>> m_recorders;
};

}  // namespace screens_test
