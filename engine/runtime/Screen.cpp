/*
 * Holds the screen size and the off-screen renderer together in one record of the engine's
 * context. The size is 1080 x 1920 until SetSize changes it.
 */
#include "engine/runtime/Screen.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct Display {
    int width = 1080, height = 1920;
    Camera::OffscreenRenderer renderer;
};

Display& D() noexcept { return Engine::Current().Context().Get<Display>(); }

}  // namespace

int Screen::Width() noexcept { return D().width; }
int Screen::Height() noexcept { return D().height; }

void Screen::SetSize(int width, int height) noexcept {
    Display& d = D();
    // An unchanged size asks for no new frame.
    if (width == d.width && height == d.height) return;
    d.width = width;
    d.height = height;
    Redraw::Mark();
}

void Camera::SetOffscreenRenderer(OffscreenRenderer renderer) { D().renderer = std::move(renderer); }

std::shared_ptr<Texture> Camera::RenderToTexture(int w, int h) {
    const OffscreenRenderer& renderer = D().renderer;
    // An empty target is refused here, so the renderer only gets positive sizes.
    if (!renderer || w <= 0 || h <= 0) return nullptr;
    return renderer(w, h);
}

}  // namespace engine
