// Pointer input in canvas units (origin at the canvas centre, y upwards).
#pragma once

#include "engine/Math.h"

namespace engine {

class SceneObject;
class Button;

class Input {
public:
    static void PointerDown(Vec2 canvasPoint);
    // The pressed pointer moved. Over a scroll view, a move of more than kDragDistance
    // turns the press into a drag of that view: the button pressed no longer clicks.
    static void PointerMove(Vec2 canvasPoint);
    static void PointerUp(Vec2 canvasPoint);
    // The mouse wheel turned `notches` (positive: away from the player) over that point.
    static void Wheel(Vec2 canvasPoint, float notches);
    // A press, moves along the straight line in `steps` steps, a release: a finger's swipe.
    static void Drag(Vec2 from, Vec2 to, int steps);
    static constexpr float kDragDistance = 24;
    // Press and release at one point.
    static void Click(Vec2 canvasPoint);
    // The topmost object whose graphic accepts taps at that point, or null; drawing order
    // decides which is on top.
    [[nodiscard]] static SceneObject* HitTest(Vec2 canvasPoint);
    // Whether an active input event object exists.
    [[nodiscard]] static bool Enabled();
    // The canvas-space centre of an object.
    [[nodiscard]] static Vec2 CanvasPoint(const SceneObject& object);
};

}  // namespace engine
