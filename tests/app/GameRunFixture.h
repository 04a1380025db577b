// Whole runs of the game in this process, headless, driven only through pointer input at
// the places where a player would tap.
//
// Launch() is the start of the game binary: the headless platform over the test's data
// folder, the game's scene, frames until the first screen is open. Quit() is its normal end:
// the driver's flush of the preferences, the scene cleared, the platform closed, and a fresh
// engine in place of the one that ran, so that the next Launch() knows only what the data
// folder holds (the preferences file and the progress file), as a new process would.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "app/Script.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/backends/sdl/Backend.h"
#include "engine/core/Format.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Preferences.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"
#include "framework/XController.h"
#include "framework/XEventHandler.h"
#include "framework/XEventParams.h"
#include "framework/XLog.h"
#include "framework/XStorageManager.h"
#include "framework/XUIInfo.h"
#include "framework/XUIManager.h"
#include "game/XGame.h"
#include "game/XGameFacade.h"
#include "game/model/XMapData.h"
#include "game/model/XModelData.h"
#include "game/model/XModelGuass.h"
#include "game/model/XModelMap.h"
#include "game/model/XModelServices.h"
#include "game/plugins/AdsSdk.h"
#include "game/plugins/FirebaseSdk.h"
#include "game/plugins/TalkingDataSdk.h"
#include "game/scene/GameScene.h"
#include "game/view/XGameMap.h"
#include "game/view/XIntroPanel.h"
#include "game/view/XItem.h"

namespace e2e {

// Controller events heard since the recorder was put in place, as "Name arg0".
class EventLog {
public:
    std::vector<std::string> lines;
    void Listen(Corvane::XController* controller, const std::vector<std::string>& names) {
        for (const auto& name : names) {
            m_handlers.push_back(std::make_unique<Handler>(Handler{name, &lines}));
            controller->RegisterEvent(name,
                                      Corvane::XEventHandler::Bind(m_handlers.back().get(), &Handler::On));
        }
    }

private:
    struct Handler {
        std::string name;
        std::vector<std::string>* out;
        void On(Corvane::XEventParams* params) {
            const std::string arg = params != nullptr ? params->GetArgv(0).ToString() : std::string();
            out->push_back(arg.empty() ? name : name + " " + arg);
        }
    };
    std::vector<std::unique_ptr<Handler>> m_handlers;
};

class GameRunFixture : public testing_support::EngineFixture {
protected:
    // A frame of the headless platform: long, since nothing here depends on smooth timing,
    // yet short beside every wait of the game (a flip lasts 0.4 s).
    static constexpr double kFrame = 1.0 / 30;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineFixture::SetUp();
        ForgetProcess();
    }
    void TearDown() override {
        if (m_backend) Quit();
        ForgetProcess();
        EngineFixture::TearDown();
    }

    // ---- The process ----

    void Launch(const std::string& systemLanguage = "English") {
        Require(m_backend == nullptr, "the game is running already");
        engine::sdl::BackendConfig config;
        config.mode = engine::sdl::BackendConfig::Mode::Headless;
        config.width = 108;  // nothing here looks at the pictures
        config.height = 192;
        config.frameSeconds = kFrame;
        config.dataDir = DataDir();
        config.language = systemLanguage;
        m_backend = engine::sdl::Backend::Open(config);
        engine::Application::ClearQuit();
        scene::BuildGameScene();
        Require(RunUntil([] { return XGame::UIManager() != nullptr; }, 1), "the game did not start");
        events.lines.clear();
        events.Listen(XGame::Controller(), {"PlayMusic", "StopMusic", "PlayEffect"});
    }

    void Quit() {
        // What the driver does at a normal exit.
        if (engine::Preferences::Dirty()) engine::Preferences::Save();
        engine::Scene::Clear();
        m_backend.reset();
        ForgetProcess();
    }

    // The process killed: nothing more is written.
    void Kill() {
        engine::Scene::Clear();
        m_backend.reset();
        ForgetProcess();
    }

    void Restart(const std::string& systemLanguage = "English") {
        Quit();
        Launch(systemLanguage);
    }

    // Everything a process holds in memory only.
    void ForgetProcess() {
        RestartEngine();
        events = EventLog{};
        // Every run of a test falls on the same day: the daily hint refill stays out of it.
        XModelServices::SetDayOfMonthClock([] { return kToday; });
    }
    static constexpr int kToday = 15;

    // Preferences as an earlier run left them on disk.
    static void StorePreferences(const std::map<std::string, int>& ints,
                                 const std::map<std::string, std::string>& texts = {}) {
        for (const auto& [k, v] : ints) engine::Preferences::SetInt(k, v);
        for (const auto& [k, v] : texts) engine::Preferences::SetString(k, v);
        engine::Preferences::Save();
        engine::Preferences::Reload();
    }
    // A player who has finished the tutorial.
    static void StoreTutorialDone() { StorePreferences({{"IsIntro", 1}}); }

    // ---- The progress file, read and written outside the game ----

    // A storage manager with the deployment's key, on an object of its own.
    template <class F>
    static void WithStorage(F&& f, const std::string& key = {}) {
        auto* object = engine::SceneObject::Create("ProgressTool");
        auto* storage = object->AddComponent<Corvane::XStorageManager>();
        if (!key.empty()) storage->SetEncryptKey(key);
        f(*storage);
        engine::SceneObject::Destroy(object);
        engine::Scene::FlushDestroyed();
    }
    // A progress record with these cleared levels, `star` stars each.
    static void WriteProgress(int clearedLevels, int star = 3, const std::string& key = {}) {
        XMapData data;
        std::vector<XMapItem> items;
        for (int id = 1; id <= clearedLevels; ++id) items.emplace_back(id, star);
        data.SetItems(items);
        data.SetHelpCount(2);
        data.SetHelpDate(XModelServices::DayOfMonth());
        WithStorage([&](Corvane::XStorageManager& s) { s.Write(data, "map", true); }, key);
    }
    static std::optional<XMapData> ReadProgress() {
        std::optional<XMapData> out;
        WithStorage([&](Corvane::XStorageManager& s) { out = s.Read<XMapData>("map", true); });
        return out;
    }
    [[nodiscard]] std::string ProgressPath() const { return DataDir() + "/map"; }
    [[nodiscard]] std::string ReadProgressText() const {
        std::ifstream in(ProgressPath(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void WriteProgressText(const std::string& text) const {
        std::ofstream(ProgressPath(), std::ios::binary | std::ios::trunc) << text;
    }

    // ---- Frames and taps ----

    // A step the rest of the test cannot do without: its failure ends the test (the
    // exception is reported as the failure).
    static void Require(bool ok, const std::string& what) {
        if (!ok) throw std::runtime_error(what);
    }

    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) Frame();
    }
    // Runs frames until `done` holds; false if it still does not after `timeout` seconds.
    bool RunUntil(const std::function<bool()>& done, double timeout) {
        for (double t = 0; t < timeout; t += kFrame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Frame() { engine::Scene::Tick(m_backend->NextFrameSeconds()); }

    // The object at a scene path if it is shown (see Script::FindObject).
    static engine::SceneObject* Find(const std::string& path) { return Script::FindObject(path); }

    // A player's tap at the middle of an object. The tap must land on that object (or on
    // something inside it): a tap that something else would catch is a failure.
    static void Tap(const engine::SceneObject* object, const std::string& what = {}) {
        Require(object != nullptr, "nothing shown to tap: " + what);
        TapAt(engine::Input::CanvasPoint(*object), object, what.empty() ? object->Name() : what);
    }
    static void Tap(const std::string& path) { Tap(Find(path), path); }
    static void TapAt(engine::Vec2 point, const engine::SceneObject* expected, const std::string& what) {
        const engine::SceneObject* hit = engine::Input::HitTest(point);
        bool inside = false;
        for (const engine::SceneObject* h = hit; h != nullptr && !inside; h = h->Parent())
            inside = h == expected;
        EXPECT_TRUE(inside) << "a tap on " << what << " lands on " << (hit ? hit->Name() : "nothing")
                            << " of " << (hit && hit->Parent() ? hit->Parent()->Name() : "");
        engine::Input::Click(point);
    }

    static XGameMap* Board() {
        engine::SceneObject* game = Find("Canvas/GamePanel");
        return game != nullptr ? game->GetComponentInChildren<XGameMap>() : nullptr;
    }
    static bool IsOpen(const std::string& screen) { return XGame::UIManager()->IsOpen(screen); }
    // Open, input on (no reveal or transition running), and none of `above` still shown
    // over it (a closed screen stays shown for its exit delay).
    static bool Ready(const std::string& screen, const std::vector<std::string>& above = {}) {
        if (!IsOpen(screen) || !engine::Input::Enabled()) return false;
        for (const auto& other : above) {
            if (Find("Canvas/" + other) != nullptr) return false;
        }
        return true;
    }
    // The game screen with its board built, revealed and taking taps.
    static bool BoardReady() {
        if (!Ready("GamePanel", {"GameOverPanel", "SettingPanel"})) return false;
        const XGameMap* board = Board();
        return board != nullptr && !board->Buttons().empty();
    }
    void WaitForBoard() { Require(RunUntil(BoardReady, 10), "the game screen never took taps"); }

    // ---- Whole moves of a player ----

    // Plays the tutorial as its tips ask: a tap on the board's surroundings, the centre cell
    // when the hand points at it, then the surroundings again. Ends when it has closed.
    void PlayTutorial() {
        Require(RunUntil([] { return Ready("IntroPanel"); }, 5), "no tutorial");
        engine::SceneObject* area = Find("Canvas/IntroPanel/MapArea");
        Require(area != nullptr, "the tutorial has no map area");
        // A point of the map area away from the board, the tip and the counter.
        const engine::Vec2 aside{-420, -860};
        Run(0.3);
        TapAt(aside, area, "the tutorial's map area");
        auto* intro = Find("Canvas/IntroPanel")->GetComponent<XIntroPanel>();
        auto* centre = intro->m_items[4]->Owner();
        Require(RunUntil([centre] { return centre->GetComponent<engine::Image>()->raycastTarget; }, 1),
                "the second tip never came");
        Run(0.3);
        Tap(centre, "the tutorial's centre cell");
        Run(1.0);
        TapAt(aside, area, "the tutorial's map area");
        Require(RunUntil([] { return !IsOpen("IntroPanel"); }, 1), "the tutorial did not end");
    }

    // The solver's answer for the board as it stands: the cells to tap.
    static std::vector<int> Answer() {
        XModelData* data = XGame::GetModel<XModelData>();
        XModelGuass solver;
        return solver.Work(data->Col(), data->Row(), data->Maps());
    }
    static void TapCell(int index) {
        XGameMap* board = Board();
        Require(board != nullptr && index >= 1 && index <= static_cast<int>(board->Buttons().size()),
                "no cell " + std::to_string(index));
        Tap(board->Buttons()[static_cast<size_t>(index - 1)]->Owner(), "cell " + std::to_string(index));
    }
    // Taps a cell the answer does not hold, so that the board does not clear; its index.
    static int TapCellOffTheAnswer() {
        const std::vector<int> answer = Answer();
        for (int index = 1; index <= static_cast<int>(Board()->Buttons().size()); ++index) {
            if (std::find(answer.begin(), answer.end(), index) != answer.end()) continue;
            TapCell(index);
            return index;
        }
        Require(false, "every cell is in the answer");
        return 0;
    }

    // Clears the level on the board by tapping the solver's answer, cell by cell.
    void SolveBoard() {
        WaitForBoard();
        Run(0.2);
        const std::vector<int> answer = Answer();
        Require(!answer.empty(), "the board is clear already");
        for (int index : answer) {
            TapCell(index);
            Run(0.45);
        }
    }
    // Clears the level on the board and waits for the game-over screen's buttons.
    void ClearLevel() {
        SolveBoard();
        Require(RunUntil([] { return Ready("GameOverPanel") && Find("NextButton") != nullptr; }, 8),
                "the game-over screen never offered its buttons");
    }
    // Clears the last level (every other one cleared) and waits for the ending's buttons.
    void ClearLastLevel() {
        SolveBoard();
        Require(
            RunUntil(
                [] { return Ready("EndingPanel") && Find("Canvas/EndingPanel/Card/Buttons") != nullptr; }, 8),
            "the ending never offered its buttons");
    }

    // ---- The level screen ----

    // The tile of a level on the level screen, scrolled into view by the mouse wheel as a
    // player would (null when it cannot be brought into view).
    static engine::SceneObject* LevelTile(int levelId) {
        engine::SceneObject* content = Find("Canvas/LevelPanel/List/Content");
        Require(content != nullptr, "no level screen shown");
        const engine::Vec2 list = engine::Input::CanvasPoint(*content->Parent());
        const std::string name = "Level" + std::to_string(levelId);
        for (int turn = 0; turn < 200; ++turn) {
            for (size_t r = 0; r < content->ChildCount(); ++r) {
                engine::SceneObject* row = content->Child(r);
                engine::SceneObject* tile = row->FindChild(name);
                if (tile == nullptr) continue;
                // Wholly inside the list: a tap on its middle lands on it.
                const engine::Rect t = tile->WorldRect(), v = content->Parent()->WorldRect();
                if (row->ActiveSelf() && t.y >= v.y && t.y + t.h <= v.y + v.h) return tile;
                const float towards = t.y + t.h > v.y + v.h ? 1.f : -1.f;  // up: away from the player
                engine::Input::Wheel(list, towards);
                break;
            }
        }
        return nullptr;
    }
    // The game-over screen's next button; back on the game screen, at the next level.
    void TapNext() {
        Tap("NextButton");
        WaitForBoard();
    }

    static XModelMap* Map() { return XGame::GetModel<XModelMap>(); }

    // Clips played since the history was last cleared.
    static std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const auto& e : engine::Audio::History()) {
            out.push_back((e.kind == engine::Audio::Event::Kind::Play ? "play " : "stop ") + e.clip);
        }
        return out;
    }
    static size_t AdsOf(AdsSdkEvent::Kind kind) { return AdsSdk::EventsOf(kind).size(); }

    EventLog events;

private:
    std::unique_ptr<engine::sdl::Backend> m_backend;
};

}  // namespace e2e
