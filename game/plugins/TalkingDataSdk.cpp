/*
 * Turns each reporting call into an event, logged and appended by one helper to a list in the
 * current engine's context. The session flag sits beside that list, and reading the device id
 * leaves no event.
 */
#include "game/plugins/TalkingDataSdk.h"

#include "engine/core/Engine.h"
#include "framework/XLog.h"

namespace {
struct State {
    std::vector<TalkingDataSdkEvent> events;
    bool inSession = false;
};
State& S() { return engine::Engine::Current().Context().Get<State>(); }
void Record(TalkingDataSdkEvent e, std::string_view what) {
    Corvane::XLog::Debug("<TalkingDataSdk>{0}", {engine::Value(std::string(what))});
    S().events.push_back(std::move(e));
}
}  // namespace

void TalkingDataSdk::SetVerboseLogDisabled() {
    Record({TalkingDataSdkEvent::Kind::VerboseLogOff, {}, {}, {}, {}}, "verbose log off");
}

void TalkingDataSdk::SessionStarted(const std::string& appId, const std::string& channelId) {
    S().inSession = true;
    Record({TalkingDataSdkEvent::Kind::SessionStarted, appId, channelId, {}, {}}, "session started");
}

void TalkingDataSdk::SessionEnded() {
    S().inSession = false;
    Record({TalkingDataSdkEvent::Kind::SessionEnded, {}, {}, {}, {}}, "session ended");
}

std::string TalkingDataSdk::GetDeviceId() { return "standin-device-0001"; }

// The account id goes in the fourth field, Text; the second and third belong to a session's two
// ids.
void TalkingDataSdk::SetAccountId(const std::string& accountId) {
    Record({TalkingDataSdkEvent::Kind::AccountSet, {}, {}, accountId, {}}, "account set");
}

void TalkingDataSdk::OnEvent(const std::string& eventId,
                             const std::vector<std::pair<std::string, engine::Value>>& parameters) {
    Record({TalkingDataSdkEvent::Kind::Event, {}, {}, eventId, parameters}, "event " + eventId);
}

const std::vector<TalkingDataSdkEvent>& TalkingDataSdk::Events() { return S().events; }

bool TalkingDataSdk::InSession() { return S().inSession; }

// A fresh State drops the events and the session flag together, so an open session reads as closed
// without a SessionEnded event.
void TalkingDataSdk::Reset() { S() = State{}; }
