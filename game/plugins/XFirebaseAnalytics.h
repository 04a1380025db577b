// The first analytics adapter: events with text parameters; no sessions.
#pragma once

#include "framework/IAnalytics.h"

class XFirebaseAnalytics : public Corvane::IAnalytics {
public:
    void Init() override {}
    void StartSession() override {}
    void StopSession() override {}
    void LogEvent(const std::string& eventId, const Params& param) override;
};
