// The UI widgets: canvas, image, raw image, text label, button and the input event
// object. They are data the backend draws; Input.h dispatches pointer input to buttons.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/Graphics.h"
#include "engine/scene/Component.h"
#include "engine/ui/Key.h"

namespace engine {

// Root of the screens: a portrait canvas of 1080 x 1920 logical units, centred at (0, 0).
class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr float kWidth = 1080, kHeight = 1920;
};

// A cache a backend keeps on a widget. Copies start empty, so that a copied widget never
// shares, and fights over, its original's cache.
struct BackendCache {
    BackendCache() = default;
    BackendCache(const BackendCache&) noexcept {}
    BackendCache& operator=(const BackendCache&) noexcept {
        handle.reset();
        return *this;
    }
    std::shared_ptr<void> handle;
};

// Anything drawn with a colour; opacity animations act on it.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;  // whether it accepts taps
    // Taps land on the rectangle as laid out in the parent, whatever the object's own turn
    // and scale: for a picture that spins or pulses in place and stays a target meanwhile.
    bool raycastUnturned = false;
    // Taps this far (in the object's own units, on each side) outside its rectangle still
    // land on it: a hit area larger than the picture. Where grown areas overlap, the
    // nearest picture wins.
    Vec2 hitPadding{0, 0};
    mutable BackendCache cache;  // what the backend drew it with (a label, a scaled picture)
};

class Image : public ComponentOf<Image, Graphic> {
public:
    // Simple stretches the whole sprite over the rectangle. Sliced keeps the sprite's
    // border at its size (one texture pixel a canvas unit, shrunk only when the rectangle
    // is smaller than the border) and stretches the edges along and the middle both ways;
    // a panel picture then stays crisp at any size. Turned about z, it is drawn simple.
    enum class Type { Simple, Sliced };
    std::shared_ptr<Sprite> sprite;  // none: a plain rectangle of `color`
    Type type = Type::Simple;
    bool preserveAspect = false;
    // Resizes the object's rectangle to the sprite's pixel size.
    void SetNativeSize();
};

class RawImage : public ComponentOf<RawImage, Graphic> {
public:
    std::shared_ptr<Texture> texture;
};

// A label: UTF-8 text laid out in the object's rectangle, wrapped at its width, centred
// vertically. `fontSize` is in canvas units; a null font is Fonts::Default().
class Text : public ComponentOf<Text, Graphic> {
public:
    enum class Align { Left, Center, Right };
    Text() { raycastTarget = false; }
    std::string text;  // UTF-8
    std::shared_ptr<Font> font;
    int fontSize = 48;
    Align align = Align::Center;
    bool bold = false;
};

// A click is a press and a release on the same button.
class Button : public ComponentOf<Button> {
public:
    bool interactable = true;
    // The smallest hit area, in canvas units, centred on the button whatever its picture:
    // 132 units are 44 CSS px on a 360 x 640 phone, the smallest a finger hits reliably.
    Vec2 minHitSize{kMinHitSize, kMinHitSize};
    static constexpr float kMinHitSize = 132;
    // Pressed by the Back action (Escape, a phone's Back) while it can be pressed.
    bool cancel = false;
    // A key that presses it while it can be pressed, and a second one.
    std::optional<Key> shortcut;
    std::optional<Key> otherShortcut;
    // Takes the focus ring when the button it was on can no longer be pressed (a screen's
    // main button, so that the ring does not stay near where the last screen had it).
    bool focusFirst = false;
    // Called with the button's own object (a copied template calls with the copy).
    std::function<void(SceneObject* self)> onClick;
    void SetOnClick(std::function<void()> f) {
        onClick = [f = std::move(f)](SceneObject*) { f(); };
    }
    void Click();  // as a player's click would, through the callback boundary
};

// The input event object: while no active one exists, all pointer input is ignored.
class EventSystem : public ComponentOf<EventSystem> {};

// Switches off the buttons of an object and its descendants (a screen that is closing or
// covered) while they stay shown. Taps on them are still caught, so that nothing beneath
// takes a tap meant for them.
class InputGroup : public ComponentOf<InputGroup> {
public:
    bool interactable = true;
};

// Keeps its object's image over the focused button (Input::Focused), a little larger than
// the button, and hides the image while no button is focused. Put it on a root object made
// after the canvas, so that it is drawn above every screen.
class FocusRing : public ComponentOf<FocusRing> {
public:
    float margin = 18;  // canvas units around the button on each side
    void Update() override;
};

}  // namespace engine
