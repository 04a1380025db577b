// Pieces shared by the layouts of the start, settings, game-over and tutorial screens: the
// palette, the root of a screen, the frosted backdrop, localised labels and buttons with an
// icon and a caption. Data in code; no behaviour of the game lives here.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"

namespace scene::panel {

// Night blues with warm light: the game is about switching lights off.
inline constexpr engine::Color kNight = engine::Color::Hex(0x0e1424);
inline constexpr engine::Color kDusk = engine::Color::Hex(0x1a2340);
inline constexpr engine::Color kGlow = engine::Color::Hex(0xffc94a);
inline constexpr engine::Color kCream = engine::Color::Hex(0xf6f0e1);
inline constexpr engine::Color kMist = engine::Color::Hex(0xa9b4d6);
inline constexpr engine::Color kInk = engine::Color::Hex(0x1c2238);
inline constexpr engine::Color kShade = engine::Color::Hex(0x000000, 0.55f);

// The root of a screen under the canvas: full canvas size, built hidden so that the view
// initialises only after all of its fields are set; it carries the three typefaces.
engine::SceneObject* MakeScreenRoot(engine::SceneObject* canvas, const std::string& name);

// A full-screen picture that shows the frosted snapshot of the screens beneath, then a shade
// over it that also swallows taps meant for the screen beneath.
void MakeFrostedBackdrop(engine::SceneObject* root);

// A label whose text follows the language.
engine::Text* MakeLabel(engine::SceneObject* parent, const std::string& name, const std::string& key,
                        engine::Vec2 position, engine::Vec2 size, int fontSize, engine::Color color,
                        engine::Text::Align align = engine::Text::Align::Center);

// A button on the "ui/button" picture with an optional icon on its left and a caption.
// `captionKey` localises the caption; an empty key leaves it for code to fill. Returns the
// button; the caption is its child "Caption".
engine::Button* MakeCaptionButton(engine::SceneObject* parent, const std::string& name, engine::Vec2 position,
                                  engine::Vec2 size, const std::string& icon, const std::string& captionKey,
                                  int fontSize, engine::Color tint, engine::Color captionColor,
                                  std::function<void()> onClick);

// A key on the "ui/button" picture that shows only an icon, with a localised caption beneath.
engine::Button* MakeIconButton(engine::SceneObject* parent, const std::string& name, engine::Vec2 position,
                               engine::Vec2 size, const std::string& icon, const std::string& captionKey,
                               engine::Color tint, std::function<void()> onClick);

// A clip that pops an object in: from `fromScale`, over-shooting a little, to its size.
std::shared_ptr<engine::AnimationClip> PopInClip(const std::string& name, float length, float fromScale,
                                                 bool fade);

// The entry of a title ribbon, "Show": it unrolls sideways, then breathes in.
std::shared_ptr<engine::AnimationClip> RibbonClip();

}  // namespace scene::panel
