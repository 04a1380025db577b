// A stand-in for the first analytics service's SDK: records each event with its text
// parameters; reaches no network.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct FirebaseSdkEvent {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Parameters;  // name, text value
};

class FirebaseSdk {
public:
    static void LogEvent(const std::string& name,
                         const std::vector<std::pair<std::string, std::string>>& parameters);
    [[nodiscard]] static const std::vector<FirebaseSdkEvent>& Events();
    static void Reset();
};
