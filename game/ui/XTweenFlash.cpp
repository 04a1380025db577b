/*
 * Steps through a list of sprites, putting the current one on the image and then advancing the
 * index with wrap-around.
 */
#include "game/ui/XTweenFlash.h"

#include "engine/scene/Redraw.h"
#include "engine/scene/Time.h"
#include "framework/ObjectExtension.h"

std::shared_ptr<engine::Sprite> XTweenFlash::CurrentSprite() const {
    // An empty list fails here as well, so Update never reaches its modulo with a size of zero.
    Corvane::ObjectExtension::Assert(m_index >= 0 && m_index < static_cast<int>(m_sprites.size()),
                                     "index ({0}) is out of range", {m_index});
    return m_sprites[static_cast<size_t>(m_index)];
}

void XTweenFlash::Update() {
    // Real time, so the flip-book goes on while game time is slowed or paused.
    const auto now = static_cast<float>(engine::Time::RealTimeSinceStartup());
    // Stands before the early return so that frames which only wait also announce when the next
    // switch is due.
    if (m_isPlaying) engine::Redraw::WakeAt(m_lastTimeDelta + m_flashDelta);
    if (!m_isPlaying || !(now - m_lastTimeDelta > m_flashDelta)) return;
    std::shared_ptr<engine::Sprite> sprite = CurrentSprite();
    if (m_targetImage != nullptr) {
        m_targetImage->sprite = std::move(sprite);
        m_targetImage->SetNativeSize();
    }
    m_index = (m_index + 1) % static_cast<int>(m_sprites.size());
    m_lastTimeDelta = now;
}
