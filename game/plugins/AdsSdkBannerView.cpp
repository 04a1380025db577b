/*
 * Takes a banner from created through requested to shown or hidden, recording each step in the
 * AdsSdk log. Hiding is final: nothing here clears m_hidden, so a load delivered afterwards
 * neither shows the banner nor records an event.
 */
#include "game/plugins/AdsSdkBannerView.h"

AdsSdkBannerView::AdsSdkBannerView(std::string adUnitId, AdsSdkSize size, AdsSdkPosition position)
    : m_adId(AdsSdk::NextAdId()), m_adUnitId(std::move(adUnitId)), m_size(size), m_position(position) {
    AdsSdk::Record({AdsSdkEvent::Kind::BannerCreated, m_adId, m_adUnitId, m_position, true});
}

void AdsSdkBannerView::LoadAd(const AdsSdkRequest& request) {
    AdsSdk::Record(
        {AdsSdkEvent::Kind::BannerLoadRequested, m_adId, m_adUnitId, m_position, request.IsEmpty()});
    // Needs a shared_ptr that already owns the view, so a load cannot start from the constructor.
    AdsSdk::QueueLoad(shared_from_this());
}

void AdsSdkBannerView::Hide() {
    m_hidden = true;
    m_visible = false;
    AdsSdk::Record({AdsSdkEvent::Kind::BannerHidden, m_adId, m_adUnitId, m_position, true});
}

void AdsSdkBannerView::OnLoadDelivered() {
    if (m_hidden) return;
    m_visible = true;
    AdsSdk::Record({AdsSdkEvent::Kind::BannerShown, m_adId, m_adUnitId, m_position, true});
}
