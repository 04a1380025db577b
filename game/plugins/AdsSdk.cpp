/*
 * Keeps a log of ad events and a queue of ad loads that complete only when DeliverLoads runs. Both
 * live with the id counter in the current engine's context, and Reset clears all three.
 */
#include "game/plugins/AdsSdk.h"

#include "engine/core/Engine.h"
#include "engine/scene/Redraw.h"
#include "framework/XLog.h"

namespace {

struct State {
    std::vector<AdsSdkEvent> events;
    std::vector<std::shared_ptr<AdsSdkLoadable>> pending;
    int nextId = 0;
};

State& S() { return engine::Engine::Current().Context().Get<State>(); }

const char* KindName(AdsSdkEvent::Kind what) {
    switch (what) {
        case AdsSdkEvent::Kind::BannerCreated: return "banner created";
        case AdsSdkEvent::Kind::BannerLoadRequested: return "banner load requested";
        case AdsSdkEvent::Kind::BannerShown: return "banner shown";
        case AdsSdkEvent::Kind::BannerHidden: return "banner hidden";
        case AdsSdkEvent::Kind::InterstitialCreated: return "interstitial created";
        case AdsSdkEvent::Kind::InterstitialLoadRequested: return "interstitial load requested";
        case AdsSdkEvent::Kind::InterstitialLoaded: return "interstitial loaded";
        case AdsSdkEvent::Kind::InterstitialShown: return "interstitial shown";
    }
    return "?";
}

}  // namespace

const std::vector<AdsSdkEvent>& AdsSdk::Events() { return S().events; }

std::vector<AdsSdkEvent> AdsSdk::EventsOf(AdsSdkEvent::Kind what) {
    std::vector<AdsSdkEvent> out;
    for (const auto& e : S().events) {
        if (e.What == what) out.push_back(e);
    }
    return out;
}

int AdsSdk::DeliverLoads() {
    // The queue is moved out before the ads are told, so a load requested from inside
    // OnLoadDelivered waits for the next call and leaves this loop undisturbed. The local list
    // also keeps each ad alive until the loop ends.
    auto pending = std::move(S().pending);
    S().pending.clear();
    for (const auto& ad : pending) ad->OnLoadDelivered();
    return static_cast<int>(pending.size());
}

void AdsSdk::Reset() {
    S().events.clear();
    S().pending.clear();
    S().nextId = 0;
}

// Raised before it is returned, so the first id is 1, as it is again after Reset.
int AdsSdk::NextAdId() { return ++S().nextId; }

void AdsSdk::Record(AdsSdkEvent event) {
    // Logged first, because the event is moved into the list below.
    Corvane::XLog::Debug("<AdsSdk>{0} #{1} {2}", {engine::Value(std::string(KindName(event.What))),
                                                  engine::Value(event.AdId), engine::Value(event.AdUnitId)});
    S().events.push_back(std::move(event));
}

void AdsSdk::QueueLoad(std::shared_ptr<AdsSdkLoadable> ad) {
    S().pending.push_back(std::move(ad));
    engine::Redraw::KeepAwake();  // delivered in the next frame, which must come
}
