#include "engine/runtime/Screen.h"

namespace engine {
namespace {
Camera::OffscreenRenderer g_renderer;
}

void Camera::SetOffscreenRenderer(OffscreenRenderer renderer) { g_renderer = std::move(renderer); }

std::shared_ptr<Texture> Camera::RenderToTexture(int w, int h) {
    if (!g_renderer || w <= 0 || h <= 0) return nullptr;
    return g_renderer(w, h);
}

}  // namespace engine
