// Input in canvas units (origin at the canvas centre, y upwards): the pointer, keys and the
// Back action.
//
// A button can be pressed when a tap at its centre would press it: it is shown, enabled and
// interactable, no input group above it is switched off, nothing covers it and input is on.
// Keys act only on such buttons: the arrows move a focus ring over them, Enter and Space
// press the one under the ring, a key that is a button's shortcut presses that button.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Key.h"

namespace engine {

class SceneObject;
class Button;

class Input {
public:
    // A pointer press also hides the focus ring: the player is using the pointer now.
    static void PointerDown(Vec2 canvasPoint);
    // The pressed pointer moved. Over a scroll view, a move of more than kDragDistance
    // turns the press into a drag of that view: the button pressed no longer clicks.
    static void PointerMove(Vec2 canvasPoint);
    static void PointerUp(Vec2 canvasPoint);
    // The press is given up without a click (another finger took over); a drag stops
    // where it is.
    static void CancelPress();
    // The mouse wheel turned `notches` (positive: away from the player) over that point.
    static void Wheel(Vec2 canvasPoint, float notches);
    // A press, moves along the straight line in `steps` steps, a release: a finger's swipe.
    static void Drag(Vec2 from, Vec2 to, int steps);
    static constexpr float kDragDistance = 24;
    // Press and release at one point.
    static void Click(Vec2 canvasPoint);
    // The topmost object whose graphic accepts taps at that point, or null; drawing order
    // decides which is on top. A point on no button's picture goes to the object with a
    // grown hit area (HitRect) holding it, drawn above what lies there, whose picture is
    // nearest.
    [[nodiscard]] static SceneObject* HitTest(Vec2 canvasPoint);
    // Where taps land on an object, in canvas units: its picture's bounding rectangle grown
    // by its graphics' hit padding and, for a button, to the button's smallest hit size.
    // Empty (zero size) for an object that takes no taps or has no area.
    [[nodiscard]] static Rect HitRect(const SceneObject& object);
    // Whether an active input event object exists.
    [[nodiscard]] static bool Enabled();
    // The canvas-space centre of an object.
    [[nodiscard]] static Vec2 CanvasPoint(const SceneObject& object);

    // ---- Keys and Back ----

    // Escape and Back go back one step; arrows, Enter and Space work the focus ring; any
    // other key presses the button that has it as its shortcut.
    static void KeyDown(Key key);
    // One step back: the Back handler when one is set, else the cancel button. False only
    // when there is nowhere to go back to, so that the caller (a browser page, say) may do
    // its own; a Back that comes while input is off, or while the cancel button cannot be
    // pressed for a moment (it has not appeared yet, a screen above it is closing), is
    // swallowed, as a tap would be, and answers true.
    static bool Back();
    // Who decides what Back does (the screen stack); an empty function removes it.
    static void SetBackHandler(std::function<bool()> handler);
    // Presses the cancel button inside `within` (anywhere when null) if it can be pressed.
    // False when there is no cancel button there at all, shown or not.
    static bool PressCancel(const SceneObject* within = nullptr);

    [[nodiscard]] static bool CanPress(const Button& button);
    // Every button that can be pressed, in drawing order.
    [[nodiscard]] static std::vector<Button*> PressableButtons();
    // The button under the focus ring; null while the ring is hidden (no key used since the
    // last pointer press) or nothing can be pressed. When the focused button can no longer
    // be pressed, the ring moves to the topmost one that asks for it (Button::focusFirst),
    // else to the nearest one that can.
    [[nodiscard]] static Button* Focused();
    // Forgets the focus and the pointer's press (a new scene).
    static void Reset();
};

}  // namespace engine
