#include "game/scene/GameScene.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "framework/XDeploymentSettings.h"
#include "framework/XUIRegister.h"
#include "game/XMain.h"
#include "game/scene/DailyPanelScene.h"
#include "game/scene/EndingPanelScene.h"
#include "game/scene/FreePlayPanelScene.h"
#include "game/scene/GameOverPanelScene.h"
#include "game/scene/GamePanelScene.h"
#include "game/scene/IntroPanelScene.h"
#include "game/scene/LevelPanelScene.h"
#include "game/scene/NoticeScene.h"
#include "game/scene/PanelParts.h"
#include "game/scene/SceneKit.h"
#include "game/scene/SettingPanelScene.h"
#include "game/scene/SoundScene.h"
#include "game/scene/StartPanelScene.h"
#include "game/scene/StatsPanelScene.h"
#include "game/view/XDailyPanel.h"
#include "game/view/XEndingPanel.h"
#include "game/view/XFreePlayPanel.h"
#include "game/view/XGameOverPanel.h"
#include "game/view/XGamePanel.h"
#include "game/view/XIntroPanel.h"
#include "game/view/XLevelPanel.h"
#include "game/view/XSettingPanel.h"
#include "game/view/XStartPanel.h"
#include "game/view/XStatsPanel.h"

namespace scene {

void BuildGameScene() {
    engine::Scene::BeginLoad();

    BuildSoundController();

    auto* root = engine::SceneObject::Create("Main");
    root->AddComponent<XMain>()->FPS = Corvane::XDeploymentSettings::Current().FrameRate;

    auto* canvas = engine::SceneObject::Create("Canvas");
    canvas->SetSize({engine::Canvas::kWidth, engine::Canvas::kHeight});
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    // Sibling order is drawing order: full screens first, overlays above them.
    auto* game = BuildGamePanel(canvas);
    auto* start = BuildStartPanel(canvas);
    auto* intro = BuildIntroPanel(canvas);
    auto* levels = BuildLevelPanel(canvas);
    auto* setting = BuildSettingPanel(canvas);
    auto* over = BuildGameOverPanel(canvas);
    auto* ending = BuildEndingPanel(canvas);
    // The other ways to play, then their overlay, beside the screens above.
    auto* daily = BuildDailyPanel(canvas);
    auto* free = BuildFreePlayPanel(canvas);
    auto* stats = BuildStatsPanel(canvas);

    auto* reg = canvas->AddComponent<Corvane::XUIRegister>();
    reg->m_views = {game, start, intro, setting, over, levels, ending, daily, free, stats};

    BuildNotice();

    // A root after the canvas, so that it is drawn above every screen: the ring that shows
    // which button the keys are on, in the interface's warm accent. It takes no taps.
    auto* ring = MakeImage(nullptr, "FocusRing", "ui/focus", {0, 0}, {100, 100}, panel::kGlow);
    ring->SetEnabled(false);
    ring->Owner()->AddComponent<engine::FocusRing>();

    engine::Scene::EndLoad();
}

}  // namespace scene
