// Pointer input in canvas units (origin at the canvas centre, y upwards).
#pragma once

#include "engine/Math.h"

namespace engine {

class SceneObject;
class Button;

class Input {
public:
    static void PointerDown(Vec2 canvasPoint);
    static void PointerUp(Vec2 canvasPoint);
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
