// Adapter to an analytics service.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Value.h"

namespace Corvane {

class IAnalytics {
public:
    // Event parameters: name to value, in insertion order; values are never absent.
    using Params = std::vector<std::pair<std::string, engine::Value>>;

    virtual ~IAnalytics() = default;
    virtual void Init() = 0;
    virtual void StartSession() = 0;
    virtual void StopSession() = 0;
    virtual void LogEvent(const std::string& eventId, const Params& param) = 0;
};

}  // namespace Corvane
