#include "game/ui/XUIFrostedGlass.h"

#include "engine/graphics/Graphics.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"

int XUIFrostedGlass::Width() const {
    // A width of 1080 at the default factor gives 33.75, so 33 pixels.
    return static_cast<int>(static_cast<float>(engine::Screen::Width()) * m_glassFactor);
}

int XUIFrostedGlass::Height() const {
    return static_cast<int>(static_cast<float>(engine::Screen::Height()) * m_glassFactor);
}

void XUIFrostedGlass::RefreshBackground() {
    const int w = Width();
    const int h = Height();
    std::shared_ptr<engine::Texture> texture = engine::Camera::RenderToTexture(w, h);
    // Without a renderer (or with a zero size) there is no picture: keep the old one. The
    // snapshot comes clamped and smoothly magnified; on a GPU it is already on the device,
    // and touching it here would send it back and forth.
    if (!texture) return;
    if (m_type == EType::RawImage) {
        if (auto* raw = Owner()->GetComponent<engine::RawImage>()) raw->texture = texture;
    } else if (auto* image = Owner()->GetComponent<engine::Image>()) {
        image->sprite = engine::Sprite::Create(
            texture, engine::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, engine::Vec2{0, 0});
    }
}
