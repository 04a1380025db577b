// The stand-in ads SDK's full-screen ad: created for an ad unit, loaded, then shown on
// request. Subscribers hear when its ad has loaded.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/plugins/AdsSdk.h"

class AdsSdkInterstitial : public AdsSdkLoadable {
public:
    using LoadedHandler = std::function<void(AdsSdkInterstitial& sender)>;

    // Create with std::make_shared: a load hands the interstitial to the SDK.
    explicit AdsSdkInterstitial(std::string adUnitId);

    void OnAdLoaded(LoadedHandler handler) { m_onAdLoaded.push_back(std::move(handler)); }
    void LoadAd(const AdsSdkRequest& request);
    // Shows the ad if it has loaded; an ad that has not loaded is not shown.
    void Show();

    [[nodiscard]] int AdId() const noexcept { return m_adId; }
    [[nodiscard]] const std::string& AdUnitId() const noexcept { return m_adUnitId; }
    [[nodiscard]] bool IsLoaded() const noexcept { return m_loaded; }
    [[nodiscard]] int ShowCount() const noexcept { return m_shown; }

    void OnLoadDelivered() override;

private:
    int m_adId;
    std::string m_adUnitId;
    bool m_loaded = false;
    int m_shown = 0;
    std::vector<LoadedHandler> m_onAdLoaded;
};
