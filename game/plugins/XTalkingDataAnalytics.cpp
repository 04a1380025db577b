/*
 * Forwards session and event calls to TalkingDataSdk, adding the stored ids at each session start.
 * Init already opens a session, so a StartSession straight after it records a second start.
 */
#include "game/plugins/XTalkingDataAnalytics.h"

#include "game/plugins/TalkingDataSdk.h"

XTalkingDataAnalytics::XTalkingDataAnalytics(std::string appId, std::string channelId)
    : m_appId(std::move(appId)), m_channelId(std::move(channelId)) {}

void XTalkingDataAnalytics::Init() {
    TalkingDataSdk::SetVerboseLogDisabled();
    TalkingDataSdk::SessionStarted(m_appId, m_channelId);
    // The device id doubles as the account id.
    TalkingDataSdk::SetAccountId(TalkingDataSdk::GetDeviceId());
}

void XTalkingDataAnalytics::StartSession() { TalkingDataSdk::SessionStarted(m_appId, m_channelId); }

void XTalkingDataAnalytics::StopSession() { TalkingDataSdk::SessionEnded(); }

void XTalkingDataAnalytics::LogEvent(const std::string& eventId, const Params& param) {
    TalkingDataSdk::OnEvent(eventId, param);
}
