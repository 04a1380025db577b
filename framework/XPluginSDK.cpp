/*
 * Passes game calls on to service adapters held as shared pointers. Ads, game centre and store
 * have one slot each, where a later adapter replaces the earlier; analytics and crash adapters
 * collect in lists and are called in the order they were added. Add refuses null, so the loops
 * call list entries unchecked, while the single slots are tested at each call because they may
 * still be empty.
 */
#include "framework/XPluginSDK.h"

#include "framework/XLog.h"

namespace Corvane {

// Runs from Awake during registration, so adapters go in afterwards: a list entry added earlier
// would be dropped here.
void XPluginSDK::Init() {
    m_analyticsList.clear();
    m_crashList.clear();
}

void XPluginSDK::Add(std::shared_ptr<IAds> ads) {
    if (!ads) return;
    // Init comes before the assignment: if it throws, the adapter already in the slot stays in
    // use.
    ads->Init();
    m_ads = std::move(ads);
}

void XPluginSDK::Add(std::shared_ptr<IAnalytics> analytics) {
    if (!analytics) return;
    analytics->Init();
    m_analyticsList.push_back(std::move(analytics));
}

void XPluginSDK::Add(std::shared_ptr<ICrash> crash) {
    if (!crash) return;
    crash->Init();
    m_crashList.push_back(std::move(crash));
}

void XPluginSDK::Add(std::shared_ptr<IGameCenter> gameCenter) {
    if (!gameCenter) return;
    gameCenter->Init();
    m_gameCenter = std::move(gameCenter);
}

void XPluginSDK::Add(std::shared_ptr<IStore> store) {
    if (!store) return;
    m_store = std::move(store);
}

void XPluginSDK::Load(EAdsType adsType, EAdsPos adsPos) {
    if (m_ads) m_ads->Load(adsType, adsPos);
}

void XPluginSDK::ShowAds(EAdsType adsType, EAdsPos adsPos) {
    // Logged before the slot is tested, so the entry appears even when there is no ads adapter.
    XLog::Debug("Show Ads : {0}", {engine::Value(ToString(adsType))});
    if (m_ads) m_ads->Show(adsType, adsPos);
}

void XPluginSDK::HideAds(EAdsType adsType) {
    if (m_ads) m_ads->Hide(adsType);
}

void XPluginSDK::StartSession() {
    // A copy: an adapter's call may not change the list under the walk.
    const auto list = m_analyticsList;
    for (const auto& a : list) a->StartSession();
}

void XPluginSDK::StopSession() {
    const auto list = m_analyticsList;
    for (const auto& a : list) a->StopSession();
}

void XPluginSDK::LogEvent(const std::string& eventId, const IAnalytics::Params& param) {
    // An adapter added during the walk gets its first call with the next event. An exception from
    // one adapter ends the walk, and those after it miss this event.
    const auto list = m_analyticsList;
    for (const auto& a : list) a->LogEvent(eventId, param);
}

void XPluginSDK::ReportException(const std::string& message, const std::string& exception) {
    const auto list = m_crashList;
    for (const auto& c : list) c->Report(message, exception);
}

void XPluginSDK::OpenGameCenter() {
    if (m_gameCenter) m_gameCenter->Open();
}

void XPluginSDK::AddGameCenterScore(const std::string& id, int value) {
    if (m_gameCenter) m_gameCenter->AddScore(id, value);
}

void XPluginSDK::AddGameCenterAchievement(const std::string& id, double percentage) {
    if (m_gameCenter) m_gameCenter->AddAchievement(id, percentage);
}

}  // namespace Corvane
