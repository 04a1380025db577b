// A flip-book on an image: the sprites in order, one every m_flashDelta seconds of real
// time while playing. Closing keeps the sprite shown; opening goes on with the next one.
#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widgets.h"

class XTweenFlash : public engine::ComponentOf<XTweenFlash> {
public:
    // Scene data.
    engine::Image* m_targetImage = nullptr;
    bool m_isPlaying = false;
    float m_flashDelta = 0.2f;
    std::vector<std::shared_ptr<engine::Sprite>> m_sprites;

    void Open() { m_isPlaying = true; }
    void Close() { m_isPlaying = false; }

    // Throws the assertion "index ({0}) is out of range" when there is no such sprite.
    [[nodiscard]] std::shared_ptr<engine::Sprite> CurrentSprite() const;
    [[nodiscard]] int Index() const noexcept { return m_index; }

    void Update() override;

private:
    int m_index = 0;
    float m_lastTimeDelta = 0;  // real time of the last switch
};
