// What the game holds in memory for the whole process, forgotten at once: the facade with
// its controller, managers and models, the screen registry, tween paths, caches, the
// service stand-ins' records, the log levels and the quit request. A fixture that starts
// the game calls it before and after each test, and a restarted game knows only what its
// data folder holds, as a new process would.
#pragma once

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clipboard.h"
#include "engine/runtime/Preferences.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Scene.h"
#include "framework/XLog.h"
#include "framework/XUIInfo.h"
#include "game/XGameFacade.h"
#include "game/model/XCalendar.h"
#include "game/model/XModelServices.h"
#include "game/plugins/AdsSdk.h"
#include "game/plugins/FirebaseSdk.h"
#include "game/plugins/TalkingDataSdk.h"

namespace testing_support {

inline void ForgetGameState() {
    engine::Scene::Clear();  // first: the screens refer to the facade's managers
    XGameFacade::ResetInstance();
    XModelServices::Reset();
    XCalendar::SetClock({});
    engine::Clipboard::SetText({});
    Corvane::XUIInfo::Clear();
    engine::TweenPaths::Clear();
    engine::Preferences::Reload();
    engine::Resources::ClearCache();
    engine::Audio::ClearHistory();
    AdsSdk::Reset();
    FirebaseSdk::Reset();
    TalkingDataSdk::Reset();
    // The game's start-up closes every level; the next test starts with them open.
    Corvane::XLog::OpenLog(Corvane::XLog::All);
    engine::Application::ClearQuit();
}

}  // namespace testing_support
