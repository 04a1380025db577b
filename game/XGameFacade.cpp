/*
 * Builds the game out of its parts and shows the first screen. The facade lives in a slot of the
 * current engine's context, so each engine has its own. StartUp relies on its order: managers
 * first, then the plug-ins and languages that are handed to them, then the services the models
 * use, the models themselves, and last the first panel.
 */
#include "game/XGameFacade.h"

#include "engine/core/Engine.h"
#include "engine/runtime/Application.h"
#include "framework/XDeploymentSettings.h"
#include "framework/XIl8NManager.h"
#include "framework/XPluginSDK.h"
#include "framework/XStorageManager.h"
#include "framework/XUIManager.h"
#include "game/XGame.h"
#include "game/model/XModelData.h"
#include "game/model/XModelGuass.h"
#include "game/model/XModelMap.h"
#include "game/model/XModelPlay.h"
#include "game/model/XModelServices.h"
#include "game/plugins/AdsSdkPump.h"
#include "game/plugins/XAdMob.h"
#include "game/plugins/XEditorGameCenter.h"
#include "game/plugins/XFirebaseAnalytics.h"
#include "game/plugins/XTalkingDataAnalytics.h"

namespace {

struct FacadeSlot {
    std::unique_ptr<XGameFacade> facade;
};

// Returns a reference into the context, so Instance and ResetInstance change the stored pointer
// itself.
std::unique_ptr<XGameFacade>& Held() { return engine::Engine::Current().Context().Get<FacadeSlot>().facade; }

}  // namespace

XGameFacade* XGameFacade::Instance() {
    std::unique_ptr<XGameFacade>& held = Held();
    if (held) return held.get();
    // Stored before InitFramework runs, so that anything it reaches finds this instance.
    held.reset(new XGameFacade());
    held->InitFramework();
    return held.get();
}

// Destroys the facade, so pointers obtained earlier from Instance must not be used afterwards.
void XGameFacade::ResetInstance() { Held().reset(); }

void XGameFacade::StartUp() {
    // Has to come first: the plug-ins, the languages and the model services below all fetch a
    // manager.
    XGame::InitManager();
    InitPlugin();

    auto* il8n = XGame::Il18Manager();
    il8n->AddSupport(engine::SystemLanguage::English);
    il8n->AddSupport(engine::SystemLanguage::Chinese);
    il8n->AddSupport(engine::SystemLanguage::ChineseSimplified);
    il8n->AddSupport(engine::SystemLanguage::ChineseTraditional);

    // The models reach the services through this seam, not through the game's facade.
    Corvane::XController* controller = Controller();
    // Set before the first model is registered, so that the services are in place from then on.
    XModelServices::SetController(controller);
    XModelServices::SetStorageManager(XGame::StorageManager());
    XModelServices::SetPluginsSDK(XGame::PluginsSDK());
    controller->RegisterModel<XModelGuass>();
    controller->RegisterModel<XModelMap>();
    controller->RegisterModel<XModelData>();
    controller->RegisterModel<XModelPlay>();

    controller->SendEvent("OnChangeLanguage", {});

    // A true result goes straight to the game; otherwise the introduction is shown first.
    const bool intro = controller->GetModel<XModelMap>()->IsIntro();
    XGame::UIManager()->Push(intro ? "GamePanel" : "IntroPanel");
}

// Needs the plug-in manager, so it runs after InitManager.
void XGameFacade::InitPlugin() {
    Corvane::XPluginSDK* sdk = XGame::PluginsSDK();
    const auto& settings = Corvane::XDeploymentSettings::Current();

    auto ads = std::make_shared<XAdMob>();
    ads->SetIOSBannerAdId(settings.IOSBannerAdId);
    ads->SetAndroidBannerAdId(settings.AndroidBannerAdId);
    ads->SetIOSInterstitialAdId(settings.IOSInterstitialAdId);
    ads->SetAndroidInterstitialAdId(settings.AndroidInterstitialAdId);
    // The cast passes the object as the interface it serves; the same Add call takes advertising,
    // analytics and game-centre plug-ins.
    sdk->Add(std::static_pointer_cast<Corvane::IAds>(ads));
    // Added only when absent, so a repeated call leaves a single pump on the object.
    if (!GameManager()->GetComponent<AdsSdkPump>()) GameManager()->AddComponent<AdsSdkPump>();

    // Two analytics plug-ins are added side by side.
    sdk->Add(std::static_pointer_cast<Corvane::IAnalytics>(std::make_shared<XFirebaseAnalytics>()));
    sdk->Add(std::static_pointer_cast<Corvane::IAnalytics>(
        std::make_shared<XTalkingDataAnalytics>(settings.AnalyticsAppId, settings.AnalyticsChannelId)));
    sdk->Add(std::static_pointer_cast<Corvane::IGameCenter>(std::make_shared<XEditorGameCenter>()));
}
