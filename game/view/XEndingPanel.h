// The screen shown when the last level has been cleared, every other level being cleared
// too: the end of the game. It says so, counts up the stars won in all, lets fireworks go
// off, and offers the level screen (to win the stars still missing), a replay of the last
// level, the game-centre board and free play. Music and advertisements go as on the game-over screen,
// which it stands in for.
#pragma once

#include <vector>

#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/ui/XViewBlur.h"

namespace engine {
class ParticleEffect;
}
class XModelMap;

class XEndingPanel : public engine::ComponentOf<XEndingPanel, XViewBlur> {
public:
    // Scene data.
    engine::Text* m_textLevels = nullptr;  // every level cleared
    engine::Text* m_textStars = nullptr;   // the stars won in all, counted up
    engine::Text* m_textMore = nullptr;    // what is left to win
    // Objects whose animations play from the start on every entry.
    std::vector<engine::SceneObject*> m_animated;
    std::vector<engine::ParticleEffect*> m_fireworks;  // go off one after the other
    engine::SceneObject* m_buttons = nullptr;          // hidden until the count is done
    float m_countDelay = 0.6f;
    float m_countSeconds = 1.2f;
    float m_fireworkSpacing = 0.35f;
    float m_buttonsDelay = 0.5f;

    void OnEnter(Corvane::XContext* context) override;
    void OnExit(Corvane::XContext* context) override;

    // Button handlers.
    void OnLevels();
    void OnRestartGame();
    void OnGameCenter();
    void OnFreePlay();

    // The count of the stars and the fireworks, then the buttons.
    engine::Routine CrontabCelebrate();

private:
    XModelMap* ModelMap();
    [[nodiscard]] int MostStars();
    engine::Routine CrontabFireworks();

    XModelMap* m_modelMap = nullptr;
};
