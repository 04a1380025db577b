// One cell of the board: its coordinates, its picture and its three animations (the
// reveal "Open", the hint marker "Tip" and the flip that changes the picture edge-on).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class Animation;
class Image;
class SceneObject;
}  // namespace engine

class XItem : public engine::ComponentOf<XItem> {
public:
    // Seconds of each half of the flip.
    float m_timeDelta = 0.2f;

    XItem() = default;
    // A copy looks up its own animation player and picture, never its original's.
    XItem(const XItem& other);

    // A new active cell copied from `templ`, under `parent`, with rectangle `size` at
    // `localPosition`.
    static XItem* Create(engine::SceneObject* parent, engine::SceneObject* templ, engine::Vec2 size,
                         engine::Vec3 localPosition);

    [[nodiscard]] int IndexX() const noexcept { return m_indexX; }
    void SetIndexX(int value) noexcept { m_indexX = value; }
    [[nodiscard]] int IndexY() const noexcept { return m_indexY; }
    void SetIndexY(int value) noexcept { m_indexY = value; }

    void Awake() override;

    // Back to the board's current state, invisible until "Open" plays.
    void Init();
    void PlayOpen();
    void PlayTip();
    void PlayTurn();
    // The flip: a quarter turn about y, the new picture while edge-on, and back.
    engine::Routine CrontabPlayTurn();

private:
    void FindParts();

    engine::Animation* m_animation = nullptr;
    engine::Image* m_image = nullptr;
    int m_indexX = 0;
    int m_indexY = 0;
};
