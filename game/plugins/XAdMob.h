// The ads adapter over the advertising SDK: a banner view per banner request, an
// interstitial per full-screen request, shown as soon as it has loaded.
#pragma once

#include <memory>
#include <string>

#include "framework/IAds.h"
#include "game/plugins/AdsSdk.h"

class AdsSdkBannerView;
class AdsSdkInterstitial;

class XAdMob : public Corvane::IAds {
public:
    XAdMob();
    XAdMob(const XAdMob&) = delete;
    XAdMob& operator=(const XAdMob&) = delete;

    [[nodiscard]] const std::string& BannerAdId() const noexcept { return m_bannerAdId; }
    [[nodiscard]] const std::string& InterstitialAdId() const noexcept { return m_interstitialAdId; }

    void SetAndroidBannerAdId(const std::string& adId);
    void SetAndroidInterstitialAdId(const std::string& adId);
    // This build runs the Android flavour of the SDK: the iOS identifiers are accepted and
    // not used.
    void SetIOSBannerAdId(const std::string& adId);
    void SetIOSInterstitialAdId(const std::string& adId);

    void Init() override;
    void Load(Corvane::EAdsType adsType, Corvane::EAdsPos adsPos) override;
    void Show(Corvane::EAdsType adsType, Corvane::EAdsPos adsPos) override;
    void Hide(Corvane::EAdsType adsType) override;

    void RequestBanner(Corvane::EAdsPos adsPos);
    void RequestInterstitial();
    void OnHandleInterstitialAdLoaded(AdsSdkInterstitial& sender);
    [[nodiscard]] static AdsSdkPosition ConvertPosition(Corvane::EAdsPos adsPos);

    [[nodiscard]] const std::shared_ptr<AdsSdkBannerView>& BannerView() const noexcept {
        return m_bannerView;
    }
    [[nodiscard]] const std::shared_ptr<AdsSdkInterstitial>& Interstitial() const noexcept {
        return m_interstitial;
    }

private:
    std::string m_bannerAdId;
    std::string m_interstitialAdId;
    std::shared_ptr<AdsSdkBannerView> m_bannerView;
    std::shared_ptr<AdsSdkInterstitial> m_interstitial;
    // Load reports may arrive after the adapter is gone; they find this expired then.
    std::shared_ptr<XAdMob*> m_self;
};
