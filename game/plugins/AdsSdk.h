// A stand-in for the advertising service's SDK. It reaches no network: it records every
// request so that tests and the headless driver can read them, and completes ad loads
// when DeliverLoads is called (as the real service's answer would arrive later).
#pragma once

#include <memory>
#include <string>
#include <vector>

// The SDK's own screen positions.
enum class AdsSdkPosition { Top, Bottom, Center };

// A banner size in density-independent pixels.
struct AdsSdkSize {
    int Width = 320;
    int Height = 50;
    [[nodiscard]] static AdsSdkSize Banner() { return {320, 50}; }
};

// An ad request; the game sends empty ones (no targeting, keywords or test devices).
struct AdsSdkRequest {
    std::vector<std::string> Keywords;
    std::vector<std::string> TestDevices;
    [[nodiscard]] bool IsEmpty() const { return Keywords.empty() && TestDevices.empty(); }
};

// One recorded request or notification.
struct AdsSdkEvent {
    enum class Kind {
        BannerCreated,
        BannerLoadRequested,
        BannerShown,  // the SDK displays a banner by itself once its ad has arrived
        BannerHidden,
        InterstitialCreated,
        InterstitialLoadRequested,
        InterstitialLoaded,
        InterstitialShown,
    };
    Kind What;
    int AdId;  // numbers the banner views and interstitials as created
    std::string AdUnitId;
    AdsSdkPosition Position = AdsSdkPosition::Top;  // banners only
    bool EmptyRequest = true;                       // load requests only
};

class AdsSdkLoadable;

class AdsSdk {
public:
    [[nodiscard]] static const std::vector<AdsSdkEvent>& Events();
    // The events of one kind, in order.
    [[nodiscard]] static std::vector<AdsSdkEvent> EventsOf(AdsSdkEvent::Kind what);
    // Completes every load requested so far, in request order; returns how many.
    static int DeliverLoads();
    // Forgets the events and the pending loads (tests).
    static void Reset();

    // Used by the SDK's own objects.
    static int NextAdId();
    static void Record(AdsSdkEvent event);
    static void QueueLoad(std::shared_ptr<AdsSdkLoadable> ad);
};

// Something whose ad arrives later: a banner view or an interstitial.
class AdsSdkLoadable : public std::enable_shared_from_this<AdsSdkLoadable> {
public:
    virtual ~AdsSdkLoadable() = default;
    virtual void OnLoadDelivered() = 0;
};
