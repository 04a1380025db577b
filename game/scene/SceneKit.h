// Small builders the scene data uses to lay out screens: named objects with a rectangle,
// images, labels and buttons. Data in code; no behaviour of the game lives here.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/graphics/Graphics.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/scene/Pictures.h"

namespace scene {

// An empty UI object under `parent` at `position` (canvas units, relative to the parent's
// centre, y up) with a rectangle of `size`.
inline engine::SceneObject* MakeNode(engine::SceneObject* parent, std::string name, engine::Vec2 position,
                                     engine::Vec2 size) {
    auto* o = engine::SceneObject::Create(std::move(name), parent);
    o->SetLocalPosition({position.x, position.y, 0});
    o->SetSize(size);
    return o;
}

// An image showing the picture at `spritePath` (or a plain rectangle of `color` when the
// path is empty), sliced when the picture is one of those (Pictures.h).
inline engine::Image* MakeImage(engine::SceneObject* parent, std::string name, const std::string& spritePath,
                                engine::Vec2 position, engine::Vec2 size,
                                engine::Color color = engine::Color::White(), bool acceptsTaps = false) {
    auto* o = MakeNode(parent, std::move(name), position, size);
    auto* img = o->AddComponent<engine::Image>();
    if (!spritePath.empty()) img->sprite = engine::Resources::LoadSprite(spritePath);
    if (img->sprite) {
        if (const auto border = SlicedBorder(spritePath)) {
            // A sprite of its own sharing the picture: the loaded one stays as it was.
            auto sliced = std::make_shared<engine::Sprite>(*img->sprite);
            sliced->border = *border;
            img->sprite = std::move(sliced);
            img->type = engine::Image::Type::Sliced;
        }
    }
    img->color = color;
    img->raycastTarget = acceptsTaps;
    return img;
}

inline engine::Text* MakeText(engine::SceneObject* parent, std::string name, std::string text,
                              engine::Vec2 position, engine::Vec2 size, int fontSize,
                              engine::Color color = engine::Color::White(),
                              engine::Text::Align align = engine::Text::Align::Center) {
    auto* o = MakeNode(parent, std::move(name), position, size);
    auto* t = o->AddComponent<engine::Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = color;
    t->align = align;
    return t;
}

// A tappable image with a button calling `onClick`.
inline engine::Button* MakeButton(engine::SceneObject* parent, std::string name,
                                  const std::string& spritePath, engine::Vec2 position, engine::Vec2 size,
                                  std::function<void()> onClick,
                                  engine::Color color = engine::Color::White()) {
    auto* img = MakeImage(parent, std::move(name), spritePath, position, size, color, true);
    auto* b = img->Owner()->AddComponent<engine::Button>();
    b->SetOnClick(std::move(onClick));
    return b;
}

}  // namespace scene
