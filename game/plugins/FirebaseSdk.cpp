/*
 * Keeps every logged event in a list held by the current engine's context, so what is read back
 * belongs to that engine alone.
 */
#include "game/plugins/FirebaseSdk.h"

#include "engine/core/Engine.h"
#include "framework/XLog.h"

namespace {
struct Record {
    std::vector<FirebaseSdkEvent> events;
};

std::vector<FirebaseSdkEvent>& Recorded() { return engine::Engine::Current().Context().Get<Record>().events; }
}  // namespace

void FirebaseSdk::LogEvent(const std::string& name,
                           const std::vector<std::pair<std::string, std::string>>& parameters) {
    Corvane::XLog::Debug("<FirebaseSdk>event {0} with {1} parameters",
                         {engine::Value(name), engine::Value(static_cast<int>(parameters.size()))});
    Recorded().push_back({name, parameters});
}

// Refers to the live list: later events show up in it, and a reset empties it.
const std::vector<FirebaseSdkEvent>& FirebaseSdk::Events() { return Recorded(); }

void FirebaseSdk::Reset() { Recorded().clear(); }
