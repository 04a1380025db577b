// A stand-in for the second analytics service's SDK, which has explicit sessions:
// records every call; reaches no network.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Value.h"

struct TalkingDataSdkEvent {
    enum class Kind { VerboseLogOff, SessionStarted, SessionEnded, AccountSet, Event };
    Kind What;
    std::string AppId;      // SessionStarted
    std::string ChannelId;  // SessionStarted
    std::string Text;       // AccountSet: the account id; Event: the event name
    std::vector<std::pair<std::string, engine::Value>> Parameters;  // Event
};

class TalkingDataSdk {
public:
    static void SetVerboseLogDisabled();
    static void SessionStarted(const std::string& appId, const std::string& channelId);
    static void SessionEnded();
    [[nodiscard]] static std::string GetDeviceId();
    static void SetAccountId(const std::string& accountId);
    static void OnEvent(const std::string& eventId,
                        const std::vector<std::pair<std::string, engine::Value>>& parameters);

    [[nodiscard]] static const std::vector<TalkingDataSdkEvent>& Events();
    [[nodiscard]] static bool InSession();
    static void Reset();
};
