// The screen in pixels, and the main camera that renders the scene into the screen or into
// an off-screen texture. The backend installs the renderer.
#pragma once

#include <functional>
#include <memory>

#include "engine/Graphics.h"
#include "engine/Redraw.h"

namespace engine {

class Screen {
public:
    [[nodiscard]] static int Width() noexcept { return s_width; }
    [[nodiscard]] static int Height() noexcept { return s_height; }
    static void SetSize(int width, int height) noexcept {
        if (width == s_width && height == s_height) return;
        s_width = width;
        s_height = height;
        Redraw::Mark();
    }

private:
    static inline int s_width = 1080, s_height = 1920;
};

class Camera {
public:
    // Renders the scene once into a w x h target as a texture (RGBA, linear, clamped); null
    // when no renderer is installed. A GPU keeps it on the device: its pixels are read back
    // only if asked for.
    using OffscreenRenderer = std::function<std::shared_ptr<Texture>(int w, int h)>;
    static void SetOffscreenRenderer(OffscreenRenderer renderer);
    [[nodiscard]] static std::shared_ptr<Texture> RenderToTexture(int w, int h);
};

}  // namespace engine
