// The screen in pixels, and the main camera that renders the scene into the screen or into
// an off-screen texture. The backend installs the renderer.
#pragma once

#include <functional>
#include <memory>

#include "engine/graphics/Graphics.h"
#include "engine/scene/Redraw.h"

namespace engine {

class Screen {
public:
    [[nodiscard]] static int Width() noexcept;
    [[nodiscard]] static int Height() noexcept;
    static void SetSize(int width, int height) noexcept;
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
