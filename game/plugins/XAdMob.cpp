/*
 * Turns show and hide requests into SDK banner views and interstitials. Each Show creates a new ad
 * and starts its load; the banner then appears by itself, while the interstitial is shown from its
 * load callback. Only the newest ad of each type is remembered, so Hide reaches the latest banner
 * alone. The ad unit ids must be set before Show, because each ad copies its id when created.
 */
#include "game/plugins/XAdMob.h"

#include "framework/XLog.h"
#include "game/plugins/AdsSdkBannerView.h"
#include "game/plugins/AdsSdkInterstitial.h"

using Corvane::EAdsPos;
using Corvane::EAdsType;
using Corvane::XLog;

// The shared box holds only a raw pointer to the adapter, so callbacks can tell when it is gone
// without the adapter itself being owned by a shared_ptr.
XAdMob::XAdMob() : m_self(std::make_shared<XAdMob*>(this)) {}

void XAdMob::SetAndroidBannerAdId(const std::string& adId) { m_bannerAdId = adId; }
void XAdMob::SetAndroidInterstitialAdId(const std::string& adId) { m_interstitialAdId = adId; }
void XAdMob::SetIOSBannerAdId(const std::string& /*adId*/) {}
void XAdMob::SetIOSInterstitialAdId(const std::string& /*adId*/) {}

void XAdMob::Init() {
    // One missing id is enough for the error, which is only logged.
    if (m_bannerAdId.empty() || m_interstitialAdId.empty()) XLog::Error("<Ad>AdMob Id not config.");
}

void XAdMob::Load(EAdsType adsType, EAdsPos /*adsPos*/) {
    XLog::Warn("<Ad>Load {0} not support", {engine::Value(ToString(adsType))});
}

void XAdMob::Show(EAdsType adsType, EAdsPos adsPos) {
    switch (adsType) {
        case EAdsType::FullScreen: RequestInterstitial(); break;
        case EAdsType::Banner: RequestBanner(adsPos); break;
        default: XLog::Warn("<Ad>Show {0} not support!", {engine::Value(ToString(adsType))});
    }
}

void XAdMob::Hide(EAdsType adsType) {
    if (adsType != EAdsType::Banner) {
        XLog::Warn("<Ad>Hide {0} not support!", {engine::Value(ToString(adsType))});
        return;
    }
    // Null until the first banner request, when there is nothing to hide.
    if (m_bannerView) m_bannerView->Hide();
}

void XAdMob::RequestBanner(EAdsPos adsPos) {
    // The banner shown before stays as it is: only the newest one is remembered.
    auto view =
        std::make_shared<AdsSdkBannerView>(m_bannerAdId, AdsSdkSize::Banner(), ConvertPosition(adsPos));
    view->LoadAd(AdsSdkRequest{});
    m_bannerView = std::move(view);
}

void XAdMob::RequestInterstitial() {
    auto interstitial = std::make_shared<AdsSdkInterstitial>(m_interstitialAdId);
    // The handler captures a weak pointer because a shared one would keep the box alive, and the
    // lock would then succeed after the adapter's destruction and yield a dangling pointer.
    std::weak_ptr<XAdMob*> self = m_self;
    interstitial->OnAdLoaded([self](AdsSdkInterstitial& sender) {
        if (auto alive = self.lock()) (*alive)->OnHandleInterstitialAdLoaded(sender);
    });
    interstitial->LoadAd(AdsSdkRequest{});
    m_interstitial = std::move(interstitial);
}

// For example, A and B are requested before one delivery. A reports first, but m_interstitial is
// B, which has not loaded, so Show does nothing. Then B reports and is shown once; A is not shown.
void XAdMob::OnHandleInterstitialAdLoaded(AdsSdkInterstitial& /*sender*/) {
    // The newest interstitial is shown, whichever one reported its load.
    if (m_interstitial) m_interstitial->Show();
}

AdsSdkPosition XAdMob::ConvertPosition(EAdsPos adsPos) {
    switch (adsPos) {
        case EAdsPos::Center: return AdsSdkPosition::Center;
        case EAdsPos::Top: return AdsSdkPosition::Top;
        case EAdsPos::Bottom: return AdsSdkPosition::Bottom;
    }
    // Reached only by a value that matches none of the cases.
    return AdsSdkPosition::Top;
}
