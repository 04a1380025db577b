// Text handed to the platform's clipboard. The backend installs the platform's copy; without
// one (tests, tools) the text is only kept here.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Clipboard {
public:
    using Sink = std::function<void(const std::string& text)>;
    // The platform's copy; an empty sink keeps texts here only.
    static void SetSink(Sink sink);
    // Copies `text`. The last text copied stays readable.
    static void SetText(std::string text);
    [[nodiscard]] static const std::string& Text();
};

}  // namespace engine
