// Immediate-mode labels drawn over the scene; collected during Scene::RunGUI, drawn and
// cleared by the backend each frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Gui {
public:
    struct Label {
        Rect rect;  // screen pixels from the top left
        std::string text;
        Color color;
        int fontSize;
    };
    static void DrawLabel(Rect rect, std::string text, Color color, int fontSize);
    [[nodiscard]] static const std::vector<Label>& Labels() noexcept;
    static void Clear() noexcept;
};

}  // namespace engine
