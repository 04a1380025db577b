// The single entry point to outside services: forwards each call to the adapters added at
// start-up; a kind of service without an adapter is skipped silently.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/EAdsPos.h"
#include "framework/EAdsType.h"
#include "framework/IAds.h"
#include "framework/IAnalytics.h"
#include "framework/ICrash.h"
#include "framework/IGameCenter.h"
#include "framework/IStore.h"
#include "framework/XManager.h"

namespace Corvane {

class XPluginSDK : public engine::ComponentOf<XPluginSDK, XManager> {
public:
    void Init() override;

    // Each Add runs the adapter's Init first; an adapter whose Init throws is not kept.
    void Add(std::shared_ptr<IAds> ads);
    void Add(std::shared_ptr<IAnalytics> analytics);
    void Add(std::shared_ptr<ICrash> crash);
    void Add(std::shared_ptr<IGameCenter> gameCenter);
    void Add(std::shared_ptr<IStore> store);

    void Load(EAdsType adsType, EAdsPos adsPos);
    void ShowAds(EAdsType adsType, EAdsPos adsPos);
    void HideAds(EAdsType adsType);

    void StartSession();
    void StopSession();
    void LogEvent(const std::string& eventId, const IAnalytics::Params& param);

    void ReportException(const std::string& message, const std::string& exception);

    void OpenGameCenter();
    // True when a game-centre service shows its board on OpenGameCenter.
    [[nodiscard]] bool GameCenterAnswers() const noexcept { return m_gameCenter && m_gameCenter->Answers(); }
    void AddGameCenterScore(const std::string& id, int value);
    void AddGameCenterAchievement(const std::string& id, double percentage);

    [[nodiscard]] IAds* Ads() const noexcept { return m_ads.get(); }
    [[nodiscard]] const std::vector<std::shared_ptr<IAnalytics>>& AnalyticsList() const noexcept {
        return m_analyticsList;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<ICrash>>& CrashList() const noexcept {
        return m_crashList;
    }
    [[nodiscard]] IGameCenter* GameCenter() const noexcept { return m_gameCenter.get(); }
    [[nodiscard]] IStore* Store() const noexcept { return m_store.get(); }

private:
    // Shared, so that the component stays copyable; the adapters live as long as the game.
    std::shared_ptr<IAds> m_ads;
    std::vector<std::shared_ptr<IAnalytics>> m_analyticsList;
    std::vector<std::shared_ptr<ICrash>> m_crashList;
    std::shared_ptr<IStore> m_store;
    std::shared_ptr<IGameCenter> m_gameCenter;
};

}  // namespace Corvane
