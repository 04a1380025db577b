/*
 * Supplies the parts the panel screens share: a hidden root with its language fonts, a backdrop,
 * translated labels, two kinds of button and two entrance clips. The builders add children to the
 * parent they are given and return the piece a caller goes on to adjust, save the backdrop, which
 * returns nothing. Button layouts derive from the button's size, so they scale with it.
 */
#include "game/scene/PanelParts.h"

#include <utility>

#include "game/scene/Fonts.h"
#include "game/scene/SceneKit.h"
#include "game/ui/XI18NFont.h"
#include "game/ui/XI18NLabel.h"
#include "game/ui/XUIFrostedGlass.h"

namespace scene::panel {

engine::SceneObject* MakeScreenRoot(engine::SceneObject* canvas, const std::string& name) {
    auto* root = engine::SceneObject::Create(name, canvas);
    // The screen starts hidden; a caller that wants it shown at once, as BuildNotice does, must
    // switch it on itself.
    root->SetActive(false);
    root->SetSize({engine::Canvas::kWidth, engine::Canvas::kHeight});
    auto* fonts = root->AddComponent<XI18NFont>();
    fonts->m_englishFont = scene::LatinFont();
    fonts->m_chineseFont = scene::SimplifiedFont();
    fonts->m_chineseTraditionalFont = scene::TraditionalFont();
    return root;
}

// Call this before adding the panel's own parts: siblings draw in order, so a later call would
// cover them.
void MakeFrostedBackdrop(engine::SceneObject* root) {
    const engine::Vec2 full{engine::Canvas::kWidth, engine::Canvas::kHeight};
    auto* glass = MakeImage(root, "Backdrop", "", {0, 0}, full);
    glass->Owner()->AddComponent<XUIFrostedGlass>();
    // The shade takes the taps, so none reach the screen behind the panel.
    MakeImage(root, "Shade", "", {0, 0}, full, kShade, /*acceptsTaps=*/true);
}

engine::Text* MakeLabel(engine::SceneObject* parent, const std::string& name, const std::string& key,
                        engine::Vec2 position, engine::Vec2 size, int fontSize, engine::Color color,
                        engine::Text::Align align) {
    auto* text = MakeText(parent, name, "", position, size, fontSize, color, align);
    // Only the key is stored here; the text itself starts empty.
    text->Owner()->AddComponent<XI18NLabel>()->m_key = key;
    return text;
}

engine::Button* MakeCaptionButton(engine::SceneObject* parent, const std::string& name, engine::Vec2 position,
                                  engine::Vec2 size, const std::string& icon, const std::string& captionKey,
                                  int fontSize, engine::Color tint, engine::Color captionColor,
                                  std::function<void()> onClick) {
    auto* button = MakeButton(parent, name, "ui/button", position, size, std::move(onClick), tint);
    engine::SceneObject* o = button->Owner();
    float captionX = 0;
    if (!icon.empty()) {
        const float side = size.y * 0.56f;
        const float iconX = -size.x / 2 + size.y * 0.55f;
        MakeImage(o, "Icon", icon, {iconX, 0}, {side, side}, captionColor);
        // The caption moves right to make room for the icon. For a 600 x 150 button the icon is 84
        // wide, centred at -217.5, and the caption is 510 wide, centred at 42, so it ends at 297,
        // just inside the edge at 300.
        captionX = size.y * 0.28f;
    }
    const engine::Vec2 captionSize{size.x - size.y * 0.6f, size.y};
    // Without a key the caption is a plain empty text with no translation attached, left for the
    // caller to fill.
    if (captionKey.empty()) {
        MakeText(o, "Caption", "", {captionX, 0}, captionSize, fontSize, captionColor);
    } else {
        MakeLabel(o, "Caption", captionKey, {captionX, 0}, captionSize, fontSize, captionColor);
    }
    return button;
}

engine::Button* MakeIconButton(engine::SceneObject* parent, const std::string& name, engine::Vec2 position,
                               engine::Vec2 size, const std::string& icon, const std::string& captionKey,
                               engine::Color tint, std::function<void()> onClick) {
    auto* button = MakeButton(parent, name, "ui/button", position, size, std::move(onClick), tint);
    const float side = size.y * 0.72f;
    MakeImage(button->Owner(), "Icon", icon, {0, 4}, {side, side}, kInk);
    if (!captionKey.empty()) {
        // The caption hangs outside the button, so leave room below. At a height of 130 the button
        // ends at -65 and the caption spans -75 to -135.
        MakeLabel(button->Owner(), "Caption", captionKey, {0, -size.y / 2 - 40}, {size.x + 80, 60}, 40,
                  kMist);
    }
    return button;
}

// With length 0.28 and fromScale 0.35, the size reaches 1.08 at 0.196 s and 1 at 0.28 s, while a
// fade is complete at 0.14 s. Each call returns a new clip, so a caller may add curves of its own.
std::shared_ptr<engine::AnimationClip> PopInClip(const std::string& name, float length, float fromScale,
                                                 bool fade) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = length;
    const engine::AnimationCurve scale{{{0, fromScale}, {length * 0.7f, 1.08f}, {length, 1}}};
    clip->scaleX = scale;
    clip->scaleY = scale;
    if (fade) clip->opacity = {{{0, 0}, {length * 0.5f, 1}}};
    return clip;
}

std::shared_ptr<engine::AnimationClip> RibbonClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    // BuildGameOverPanel selects this clip by name as its default, so the two must match.
    clip->name = "Show";
    clip->length = 0.5f;
    // Width starts at a tenth but height at 0.6, so the ribbon seems to unroll sideways.
    clip->scaleX = {{{0, 0.1f}, {0.3f, 1.08f}, {0.5f, 1}}};
    clip->scaleY = {{{0, 0.6f}, {0.3f, 1.1f}, {0.5f, 1}}};
    clip->opacity = {{{0, 0}, {0.2f, 1}}};
    return clip;
}

}  // namespace scene::panel
