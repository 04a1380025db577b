// The second analytics adapter, over an SDK with explicit sessions.
#pragma once

#include <string>

#include "framework/IAnalytics.h"

// Keeps both ids for its whole life because every session start passes them again; they come from
// the constructor and have no setters.
class XTalkingDataAnalytics : public Corvane::IAnalytics {
public:
    XTalkingDataAnalytics(std::string appId, std::string channelId);

    [[nodiscard]] const std::string& AppID() const noexcept { return m_appId; }
    [[nodiscard]] const std::string& ChannelID() const noexcept { return m_channelId; }

    void Init() override;
    void StartSession() override;
    void StopSession() override;
    // Parameters go to the SDK as engine::Value, without conversion to text.
    void LogEvent(const std::string& eventId, const Params& param) override;

private:
    std::string m_appId;
    std::string m_channelId;
};
