// The deployment settings: storage key, ad unit identifiers, analytics identifiers and
// frame rate, read from settings.ini beside the assets folder. Values are checked on
// load; an error names the file and the key, never a value.
#pragma once

#include <string>

namespace Corvane {

struct XDeploymentSettings {
    std::string StorageKey;     // exactly 32 ASCII characters
    std::string IOSBannerAdId;  // "ca-app-pub-<digits>/<digits>"
    std::string AndroidBannerAdId;
    std::string IOSInterstitialAdId;
    std::string AndroidInterstitialAdId;
    std::string AnalyticsAppId;  // 32 upper-case hexadecimal characters
    std::string AnalyticsChannelId = "GooglePlay";
    int FrameRate = 60;  // 1 to 240

    // Throws engine::SettingsError naming the file and the key.
    [[nodiscard]] static XDeploymentSettings Load(const std::string& path);
    [[nodiscard]] static XDeploymentSettings Parse(const std::string& text, const std::string& origin);

    // The settings in force: those given to SetCurrent, else loaded once from
    // <assets>/../settings.ini.
    [[nodiscard]] static const XDeploymentSettings& Current();
    static void SetCurrent(XDeploymentSettings settings);
    // Forgets the settings in force; the next Current loads the file again.
    static void ResetCurrent();
    // Where Current loads from.
    [[nodiscard]] static std::string DefaultPath();
};

}  // namespace Corvane
