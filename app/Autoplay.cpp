/*
 * Drives the game unattended, from the tutorial to a quit, by sending clicks through
 * engine::Input. The routine Play holds the whole sequence: it waits for a screen to be open and
 * input enabled, finds objects by name in the scene tree, taps them, and pauses for animations.
 * Update runs beside it as a watchdog, and the two share m_lastProgress, which Play renews with
 * each board tap and each finished level. A step that waits for something that never comes is
 * therefore ended by Update, not by Play.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cstdio>

#include "engine/runtime/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/Widgets.h"
#include "framework/XUIManager.h"
#include "game/XGame.h"
#include "game/model/XModelData.h"
#include "game/model/XModelGuass.h"
#include "game/model/XModelMap.h"
#include "game/view/XEndingPanel.h"
#include "game/view/XGameMap.h"
#include "game/view/XGameOverPanel.h"
#include "game/view/XIntroPanel.h"
#include "game/view/XItem.h"

using engine::SceneObject;

namespace {

// How long a player waits between two taps on the board: a flip takes 0.4 s, and a cell
// turned edge-on takes no tap.
constexpr float kTapPause = 0.45f;

// Depth first, a parent before its children, so of several objects with the same name the first in
// child order wins. A null root gives null, which lets callers pass the result of Screen
// unchecked.
SceneObject* FindDeep(SceneObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->Name() == name) return root;
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        if (auto* f = FindDeep(root->Child(i), name)) return f;
    }
    return nullptr;
}

SceneObject* Screen(const std::string& name) {
    auto* canvas = SceneObject::Find("Canvas");
    return canvas ? canvas->FindChild(name) : nullptr;
}

bool IsOpen(const std::string& name) {
    auto* ui = XGame::UIManager();
    return ui && ui->IsOpen(name);
}

}  // namespace

void Autoplayer::Progress() noexcept { m_lastProgress = engine::Time::Now(); }

void Autoplayer::Update() {
    // m_lastProgress starts at 0, so the tutorial and the first board share one allowance counted
    // from time zero. With the default 120, a last tap at 50 s ends the run on the first frame
    // past 170 s.
    if (engine::Time::Now() - m_lastProgress <= stallLimit) return;
    std::fprintf(stderr, "autoplay: no progress for %.0f s after %d levels; giving up\n",
                 static_cast<double>(stallLimit), m_cleared);
    if (gaveUp) gaveUp();
    // Play must not go on tapping once the run is given up.
    StopAllRoutines();
    engine::Application::Quit();
}

// Each name is captured once per run: "game" and "gameover" come from the first level that reaches
// them, and later levels add nothing.
void Autoplayer::Shot(const std::string& name) {
    if (!screenshot || std::find(m_shots.begin(), m_shots.end(), name) != m_shots.end()) return;
    m_shots.push_back(name);
    screenshot(name);
}

// A null object is ignored, so a button that is not found costs a tap, not a crash.
void Autoplayer::Tap(const SceneObject* object) {
    if (object) engine::Input::Click(engine::Input::CanvasPoint(*object));
}

// Tries up to 15 points, rows near the edges first and the middle column before the sides. For a
// rect at x 0, 400 wide, the first x is 200, then 40, then 360. `out` is written only on success.
bool Autoplayer::FreePoint(const SceneObject* object, engine::Vec2& out) {
    const engine::Rect r = object->WorldRect();
    for (float fy : {0.92f, 0.08f, 0.5f, 0.75f, 0.25f}) {
        for (float fx : {0.5f, 0.1f, 0.9f}) {
            const engine::Vec2 p{r.x + r.w * fx, r.y + r.h * fy};
            for (const SceneObject* hit = engine::Input::HitTest(p); hit; hit = hit->Parent()) {
                if (hit == object) {
                    out = p;
                    return true;
                }
                // A button reached before `object` would take the click itself, so this point is
                // dropped and the next one tried.
                if (hit->GetComponent<engine::Button>()) break;
            }
        }
    }
    return false;
}

engine::Routine Autoplayer::Play() {
    co_await engine::WaitUntil([] { return XGame::UIManager() != nullptr; });
    co_await engine::NextFrame();

    // The tutorial: wait for the cells to open, tap the map area to end the first tip,
    // tap the centre cell when the hand points at it, then tap the map area once more.
    if (IsOpen("IntroPanel")) {
        SceneObject* introObject = Screen("IntroPanel");
        XIntroPanel* intro = introObject ? introObject->GetComponent<XIntroPanel>() : nullptr;
        SceneObject* mapArea = FindDeep(introObject, "MapArea");
        if (intro && mapArea) {
            co_await engine::WaitUntil([] { return engine::Input::Enabled(); });
            co_await engine::WaitForSeconds(0.6f);
            Shot("intro");
            engine::Vec2 free{};
            if (FreePoint(mapArea, free)) engine::Input::Click(free);
            XItem* centre = intro->m_items[4];
            // A cell that accepts raycasts shows that the tutorial now wants its tap. A null
            // centre never satisfies this, so the code after the wait can use the pointer.
            co_await engine::WaitUntil([centre] {
                auto* img = centre ? centre->Owner()->GetComponent<engine::Image>() : nullptr;
                return img && img->raycastTarget;
            });
            co_await engine::WaitForSeconds(0.6f);
            Shot("intro-tip2");
            Tap(centre->Owner());
            co_await engine::WaitForSeconds(1.0f);
            if (FreePoint(mapArea, free)) engine::Input::Click(free);
        }
    }

    while (m_cleared < levels) {
        // After "next" is tapped the finished level's panel can still be open; waiting for it to
        // close keeps the solver off the old board.
        co_await engine::WaitUntil([] {
            return IsOpen("GamePanel") && !IsOpen("GameOverPanel") && !IsOpen("EndingPanel") &&
                   engine::Input::Enabled();
        });
        SceneObject* gameObject = Screen("GamePanel");
        XGameMap* map = gameObject ? gameObject->GetComponentInChildren<XGameMap>() : nullptr;
        auto* modelMap = XGame::GetModel<XModelMap>();
        auto* data = XGame::GetModel<XModelData>();
        if (!map || map->Buttons().empty()) {
            co_await engine::NextFrame();
            continue;
        }
        co_await engine::WaitForSeconds(0.3f);
        Shot("game");

        XModelGuass solver;
        const std::vector<int> answer = solver.Work(data->Col(), data->Row(), data->Maps());
        for (int index : answer) {
            // The list is fetched again for each tap, as frames run during the pause. Answers
            // count from 1: index 5 taps cells[4].
            const auto& cells = map->Buttons();
            if (index < 1 || index > static_cast<int>(cells.size())) break;
            Tap(cells[static_cast<size_t>(index - 1)]->Owner());
            // Renewed per tap, so a long answer does not count as a stall.
            Progress();
            co_await engine::WaitForSeconds(kTapPause);
        }

        // The game-over screen, or after the last level the ending; either offers its
        // buttons once its stars are shown.
        SceneObject* overObject = Screen("GameOverPanel");
        XGameOverPanel* over = overObject ? overObject->GetComponent<XGameOverPanel>() : nullptr;
        SceneObject* endingObject = Screen("EndingPanel");
        XEndingPanel* ending = endingObject ? endingObject->GetComponent<XEndingPanel>() : nullptr;
        // Both panels were looked up once, before this wait; one that was null then cannot end it.
        co_await engine::WaitUntil([over, ending] {
            const bool overReady =
                IsOpen("GameOverPanel") && over && over->m_buttons && over->m_buttons->ActiveInHierarchy();
            const bool endingReady = IsOpen("EndingPanel") && ending && ending->m_buttons &&
                                     ending->m_buttons->ActiveInHierarchy();
            return (overReady || endingReady) && engine::Input::Enabled();
        });
        const bool ended = IsOpen("EndingPanel");
        co_await engine::WaitForSeconds(0.3f);
        Shot(ended ? "ending" : "gameover");
        // Read before the tap below, which leaves this level.
        const int level = modelMap->LevelId();
        std::printf("level %d steps %d best %d stars %d\n", level, modelMap->StepCount(),
                    modelMap->GetBestStepCount(level), modelMap->Star());
        // Output to a pipe or file is buffered, so without the flush a reader would not see each
        // level as it ends.
        std::fflush(stdout);
        ++m_cleared;
        Progress();
        // After the ending the last level is played again, as the game offers it.
        if (ended) Tap(FindDeep(ending->m_buttons, "RestartButton"));
        else Tap(FindDeep(over->m_buttons, "NextButton"));
    }

    // The two screens a clearing run never shows: settings over the board, then the start
    // screen reached by the back button.
    if (tour) {
        // The loop taps "next" or "restart" after its last level too, so a board is on its way
        // here. Nothing below renews the progress time: the tour runs on what the last level left.
        co_await engine::WaitUntil(
            [] { return IsOpen("GamePanel") && !IsOpen("GameOverPanel") && engine::Input::Enabled(); });
        co_await engine::WaitForSeconds(0.5f);
        Tap(FindDeep(Screen("GamePanel"), "Setting"));
        co_await engine::WaitForSeconds(1.0f);
        Shot("settings");
        Tap(FindDeep(Screen("SettingPanel"), "CloseButton"));
        co_await engine::WaitForSeconds(1.0f);
        Tap(FindDeep(Screen("GamePanel"), "Back"));
        co_await engine::WaitForSeconds(1.0f);
        Shot("start");
    }
    engine::Application::Quit();
}
