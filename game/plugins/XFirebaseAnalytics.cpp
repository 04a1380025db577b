/*
 * Turns each parameter value into text, keeping names and order, because FirebaseSdk::LogEvent
 * takes only string pairs.
 */
#include "game/plugins/XFirebaseAnalytics.h"

#include "game/plugins/FirebaseSdk.h"

void XFirebaseAnalytics::LogEvent(const std::string& eventId, const Params& param) {
    std::vector<std::pair<std::string, std::string>> parameters;
    parameters.reserve(param.size());
    for (const auto& [name, value] : param) parameters.emplace_back(name, value.ToString());
    FirebaseSdk::LogEvent(eventId, parameters);
}
