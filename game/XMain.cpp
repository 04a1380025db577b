/*
 * Starts the game and reports its pauses. Start brings up the facade and then sets the music from
 * the saved state, while SetPaused merges focus and pause notifications into one flag and acts
 * only when it changes.
 */
#include "game/XMain.h"

#include "engine/runtime/Application.h"
#include "engine/scene/SceneObject.h"
#include "framework/XFacade.h"
#include "framework/XLog.h"
#include "framework/XPluginSDK.h"
#include "game/XGame.h"
#include "game/XGameFacade.h"
#include "game/model/XModelMap.h"

void XMain::Start() {
    engine::Application::SetTargetFrameRate(FPS);
    Corvane::XLog::CloseLog(Corvane::XLog::LogType::All);
    Owner()->DontDestroyOnLoad();
    try {
        XGameFacade::Instance()->StartUp();
    } catch (const std::exception& e) {
        // Nothing can be played without what start-up loads (the level catalogue).
        engine::Application::Fail(std::string("The game cannot start: ") + e.what());
        // Rethrown so that the music step below, which needs the models, does not run.
        throw;
    }

    const bool music = XGame::GetModel<XModelMap>()->MusicStatus();
    XGame::Controller()->SendEvent(music ? "PlayMusic" : "StopMusic", {engine::Value("BGMusic")});
}

void XMain::SetPaused(bool value) {
    // Losing focus and then being paused arrives as two calls with true; the second stops here, so
    // the session is stopped once.
    if (value == m_paused) return;
    m_paused = value;
    Corvane::XPluginSDK* sdk = XGame::PluginsSDK();
    // The flag is already updated, but without a live plug-in manager neither session nor event
    // follows.
    if (sdk == nullptr || sdk->IsDestroyed()) return;
    Corvane::XController* controller = XGame::Controller();
    if (value) {
        sdk->StopSession();
        if (controller) controller->SendEvent("AppPause", {});
    } else {
        sdk->StartSession();
        if (controller) controller->SendEvent("AppFocus", {});
    }
}
