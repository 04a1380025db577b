// A game scene for the board and game-screen tests: the sound controller, the root start
// object, the canvas with its input event object, the real game screen and recording
// stand-ins for the other four screens, over a catalogue of levels chosen by each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Preferences.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"
#include "framework/XUIInfo.h"
#include "framework/XUIManager.h"
#include "framework/XUIRegister.h"
#include "framework/XView.h"
#include "game/XGame.h"
#include "game/XGameFacade.h"
#include "game/XMain.h"
#include "game/model/XModelData.h"
#include "game/model/XModelMap.h"
#include "game/scene/GamePanelScene.h"
#include "game/scene/SoundScene.h"
#include "game/view/XGameMap.h"
#include "game/view/XGamePanel.h"
#include "game/view/XItem.h"

namespace board_test {

// A screen that only counts its lifecycle calls and notes when it was entered.
class RecordingView : public engine::ComponentOf<RecordingView, Corvane::XView> {
public:
    int enters = 0;
    int exits = 0;
    double enteredAt = -1;
    void OnEnter(Corvane::XContext* context) override {
        Corvane::XView::OnEnter(context);
        ++enters;
        enteredAt = engine::Time::Now();
    }
    void OnExit(Corvane::XContext* context) override {
        Corvane::XView::OnExit(context);
        ++exits;
    }
};

// Level lines used unless a test gives its own: the tutorial board, then a 3 x 3 level
// whose answer is cells 1 and 9, a 4-wide 3-high level, a 5 x 5 level, and plain 3 x 3
// levels up to id 30.
inline std::vector<std::string> DefaultLevels() {
    std::vector<std::string> lines = {
        "intro;3,3;5",
        "a;3,3;1,2,4,9,6,8",
        "b;4,3;1,2,5",
        "c;5,5;13,8,14,18,12",
    };
    while (lines.size() <= 30) lines.push_back("x;3,3;1,2,4");
    return lines;
}

class BoardFixture : public testing_support::EngineFixture {
protected:
    // Assets with the real pictures and sounds but the catalogue `levels`.
    void UseLevels(const std::vector<std::string>& levels) {
        const std::filesystem::path real = std::string(UNLIT_SOURCE_DIR) + "/assets";
        const std::filesystem::path dir = std::filesystem::path(DataDir()) / "assets";
        std::filesystem::create_directories(dir);
        for (const auto& entry : std::filesystem::directory_iterator(real)) {
            if (entry.path().filename() == "map") continue;
            std::filesystem::create_directory_symlink(entry.path(), dir / entry.path().filename());
        }
        // The deployment settings sit beside the assets folder.
        std::filesystem::create_symlink(real.parent_path() / "settings.ini",
                                        dir.parent_path() / "settings.ini");
        std::ofstream map(dir / "map");
        for (const auto& line : levels) map << line << "\n";
        map.close();
        engine::Application::SetAssetsPath(dir.string());
        engine::Resources::ClearCache();
    }

    // Builds the scene as the game does and runs frames until the first board is revealed.
    void StartGame(bool effects = true, bool music = true) {
        engine::Preferences::SetInt("IsIntro", 1);
        engine::Preferences::SetInt("EffectStatus", effects ? 1 : 0);
        engine::Preferences::SetInt("MusicStatus", music ? 1 : 0);

        engine::Scene::BeginLoad();
        sound = scene::BuildSoundController();
        auto* root = engine::SceneObject::Create("Main");
        root->AddComponent<XMain>();
        canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        eventSystem = engine::SceneObject::Create("EventSystem", canvas);
        eventSystem->AddComponent<engine::EventSystem>();
        panel = scene::BuildGamePanel(canvas);
        std::vector<Corvane::XView*> views = {panel};
        for (const char* name : {"IntroPanel", "StartPanel", "SettingPanel", "GameOverPanel"}) {
            auto* o = engine::SceneObject::Create(name, canvas);
            o->SetSize({engine::Canvas::kWidth, engine::Canvas::kHeight});
            auto* v = o->AddComponent<RecordingView>();
            views.push_back(v);
            stubs.push_back(v);
        }
        canvas->AddComponent<Corvane::XUIRegister>(views);
        engine::Scene::EndLoad();

        map = panel->Owner()->GetComponentInChildren<XGameMap>(true);
        Frames(2);
        for (const auto& e : log.entries)
            if (e.channel == engine::LogChannel::Error) ADD_FAILURE() << e.line;
        FinishReveal();
    }

    // Runs frames until pointer input is back (the reveal has ended), then lets the last
    // "Open" clips finish.
    void FinishReveal() {
        for (int i = 0; i < 200 && !engine::Input::Enabled(); ++i) Frames(1);
        ASSERT_TRUE(engine::Input::Enabled()) << "the reveal never ended";
        Frames(20);
    }

    // Moves to `levelId` and enters the game screen again from the start screen, which
    // themes it and builds the level.
    void PlayLevel(int levelId) {
        ModelMap()->SetLevelId(levelId);
        XGame::UIManager()->PopAndPush("StartPanel");
        Frames(2);
        XGame::UIManager()->PopAndPush("GamePanel");
        FinishReveal();
    }

    // A player's tap on the cell with `index`, at its place on the canvas.
    void Tap(int index) {
        XItem* cell = map->GetItemByIndex(index);
        engine::Input::Click(engine::Input::CanvasPoint(*cell->Owner()));
    }
    // Taps a cell and lets its flip end.
    void TapAndSettle(int index) {
        Tap(index);
        Frames(30);
    }
    void TapButton(engine::SceneObject* button) { engine::Input::Click(engine::Input::CanvasPoint(*button)); }

    RecordingView* Stub(const std::string& name) const {
        for (RecordingView* v : stubs) {
            if (v->Owner()->Name() == name) return v;
        }
        return nullptr;
    }
    static XModelMap* ModelMap() { return XGame::GetModel<XModelMap>(); }
    static XModelData* Data() { return XGame::GetModel<XModelData>(); }

    // Clip names of the sound requests that reached a source since the last clear.
    static std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const auto& e : engine::Audio::History()) {
            if (e.kind == engine::Audio::Event::Kind::Play) out.push_back(e.clip);
        }
        return out;
    }

    engine::SceneObject* sound = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* eventSystem = nullptr;
    XGamePanel* panel = nullptr;
    XGameMap* map = nullptr;
    std::vector<RecordingView*> stubs;
};

}  // namespace board_test
