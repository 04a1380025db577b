/*
 * Takes a full-screen ad from creation through loading to showing, recording each step. LoadAd
 * only queues the ad; the later delivery marks it loaded and then calls the subscribers, which may
 * show it at once.
 */
#include "game/plugins/AdsSdkInterstitial.h"

AdsSdkInterstitial::AdsSdkInterstitial(std::string adUnitId)
    : m_adId(AdsSdk::NextAdId()), m_adUnitId(std::move(adUnitId)) {
    AdsSdk::Record(
        {AdsSdkEvent::Kind::InterstitialCreated, m_adId, m_adUnitId, AdsSdkPosition::Center, true});
}

void AdsSdkInterstitial::LoadAd(const AdsSdkRequest& request) {
    AdsSdk::Record({AdsSdkEvent::Kind::InterstitialLoadRequested, m_adId, m_adUnitId, AdsSdkPosition::Center,
                    request.IsEmpty()});
    AdsSdk::QueueLoad(shared_from_this());
}

void AdsSdkInterstitial::Show() {
    if (!m_loaded) return;
    // m_loaded stays true after a show, so a further call counts and records again.
    ++m_shown;
    AdsSdk::Record({AdsSdkEvent::Kind::InterstitialShown, m_adId, m_adUnitId, AdsSdkPosition::Center, true});
}

void AdsSdkInterstitial::OnLoadDelivered() {
    // Set before the handlers run, because Show does nothing while it is false.
    m_loaded = true;
    AdsSdk::Record({AdsSdkEvent::Kind::InterstitialLoaded, m_adId, m_adUnitId, AdsSdkPosition::Center, true});
    // Iterating over a copy lets a handler subscribe another one without invalidating the loop;
    // the newcomer first hears the next delivery.
    const auto handlers = m_onAdLoaded;
    for (const auto& h : handlers) h(*this);
}
