#pragma once

#include <string>

namespace Corvane {

// A named message: what commands receive and what the UI stack holds.
class IMessage {
public:
    virtual ~IMessage() = default;
    [[nodiscard]] virtual std::string ToString() const = 0;
    [[nodiscard]] virtual std::string Name() const = 0;
};

}  // namespace Corvane
