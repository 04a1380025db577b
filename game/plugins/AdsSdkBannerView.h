// The stand-in ads SDK's banner view: created for an ad unit, a size and a position; shown
// by the SDK itself once its ad has arrived, unless hidden.
#pragma once

#include <memory>
#include <string>

#include "game/plugins/AdsSdk.h"

class AdsSdkBannerView : public AdsSdkLoadable {
public:
    // Create with std::make_shared: a load hands the view to the SDK.
    AdsSdkBannerView(std::string adUnitId, AdsSdkSize size, AdsSdkPosition position);

    void LoadAd(const AdsSdkRequest& request);
    void Hide();

    [[nodiscard]] int AdId() const noexcept { return m_adId; }
    [[nodiscard]] const std::string& AdUnitId() const noexcept { return m_adUnitId; }
    [[nodiscard]] AdsSdkSize Size() const noexcept { return m_size; }
    [[nodiscard]] AdsSdkPosition Position() const noexcept { return m_position; }
    [[nodiscard]] bool IsVisible() const noexcept { return m_visible; }
    [[nodiscard]] bool IsHidden() const noexcept { return m_hidden; }

    void OnLoadDelivered() override;

private:
    int m_adId;
    std::string m_adUnitId;
    AdsSdkSize m_size;
    AdsSdkPosition m_position;
    bool m_visible = false;
    bool m_hidden = false;
};
