// Adapter to a crash-reporting service.
#pragma once

#include <string>

namespace Corvane {

class ICrash {
public:
    virtual ~ICrash() = default;
    virtual void Init() = 0;
    virtual void Report(const std::string& message, const std::string& exception) = 0;
};

}  // namespace Corvane
