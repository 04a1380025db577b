/*
 * Reads the deployment settings from a file or text, checks them and keeps one set in force. Load,
 * Parse and Current all pass through FromFile, so the same checks apply whichever way the text
 * arrives. The set in force lives in the current engine's context, so an engine must exist before
 * Current, SetCurrent or ResetCurrent is called.
 */
#include "framework/XDeploymentSettings.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/files/FileIO.h"
#include "engine/files/SettingsFile.h"
#include "engine/runtime/Application.h"

namespace Corvane {
namespace {

struct Held {
    std::optional<XDeploymentSettings> current;
};

std::optional<XDeploymentSettings>& Slot() { return engine::Engine::Current().Context().Get<Held>().current; }

bool AllDigits(std::string_view s) {
    // An empty run of digits must fail, or an identifier with nothing before or after the slash
    // would pass.
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// "ca-app-pub-<account digits>/<unit digits>"
std::string AdUnitId(const engine::SettingsFile& file, const std::string& key) {
    const std::string value = file.Get(key);
    constexpr std::string_view kPrefix = "ca-app-pub-";
    const std::string_view v(value);
    const size_t slash = v.find('/');
    // The prefix holds no slash, so once it matches, slash is at least 11 and the subtraction
    // cannot wrap. For "ca-app-pub-12/34" slash is 13, leaving "12" and "34" to check; a second
    // slash fails the digit test.
    if (v.substr(0, kPrefix.size()) != kPrefix || slash == std::string_view::npos ||
        !AllDigits(v.substr(kPrefix.size(), slash - kPrefix.size())) || !AllDigits(v.substr(slash + 1))) {
        file.Malformed(key, "expected ca-app-pub-<digits>/<digits>");
    }
    return value;
}

XDeploymentSettings FromFile(const engine::SettingsFile& file) {
    XDeploymentSettings s;

    s.StorageKey = file.Get("StorageKey");
    bool ascii = true;
    for (char c : s.StorageKey)
        ascii = ascii && static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
    // The length is counted in bytes and equals Aes256::kKeySize.
    if (s.StorageKey.size() != 32 || !ascii) {
        file.Malformed("StorageKey", "expected exactly 32 printable ASCII characters");
    }

    s.IOSBannerAdId = AdUnitId(file, "IOSBannerAdId");
    s.AndroidBannerAdId = AdUnitId(file, "AndroidBannerAdId");
    s.IOSInterstitialAdId = AdUnitId(file, "IOSInterstitialAdId");
    s.AndroidInterstitialAdId = AdUnitId(file, "AndroidInterstitialAdId");

    s.AnalyticsAppId = file.Get("AnalyticsAppId");
    bool hex = s.AnalyticsAppId.size() == 32;
    for (char c : s.AnalyticsAppId) hex = hex && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
    if (!hex) file.Malformed("AnalyticsAppId", "expected 32 upper-case hexadecimal characters");

    // A missing or empty channel is no error; the default from the struct stays.
    if (auto channel = file.Find("AnalyticsChannelId"); channel && !channel->empty()) {
        s.AnalyticsChannelId = *channel;
    }
    s.FrameRate = file.GetInt("FrameRate", 1, 240);
    return s;
}

}  // namespace

XDeploymentSettings XDeploymentSettings::Load(const std::string& path) {
    return FromFile(engine::SettingsFile::Load(path));
}

XDeploymentSettings XDeploymentSettings::Parse(const std::string& text, const std::string& origin) {
    return FromFile(engine::SettingsFile::Parse(text, origin));
}

const XDeploymentSettings& XDeploymentSettings::Current() {
    // If loading throws, the slot stays empty and the next call tries again. The returned
    // reference points into the slot, so it must not be used after ResetCurrent.
    auto& slot = Slot();
    // The font lookup has read the file already, at start-up.
    if (!slot) slot = FromFile(*engine::SettingsFile::LoadOnce(DefaultPath()));
    return *slot;
}

// Stores the values as given, without FromFile's checks.
void XDeploymentSettings::SetCurrent(XDeploymentSettings settings) { Slot() = std::move(settings); }

// Both steps are needed: with the slot alone cleared, Current would be refilled from the file
// content already loaded.
void XDeploymentSettings::ResetCurrent() {
    Slot().reset();
    engine::SettingsFile::ForgetLoaded();
}

std::string XDeploymentSettings::DefaultPath() {
    return engine::JoinPath(engine::Application::AssetsPath(), "../settings.ini");
}

}  // namespace Corvane
