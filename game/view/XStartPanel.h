// The start screen: the game's title in the player's language, a button that starts playing,
// one that opens the level screen, one that replays the tutorial, the daily puzzle and free
// play (open once every level is cleared).
#pragma once

#include <memory>

#include "engine/graphics/Graphics.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Widgets.h"
#include "framework/XView.h"

class XStartPanel : public engine::ComponentOf<XStartPanel, Corvane::XView> {
public:
    // Scene data.
    engine::Image* m_titleLanguage = nullptr;
    engine::Image* m_freePlayLock = nullptr;  // shown while free play is still closed
    engine::Text* m_word = nullptr;           // says what opens free play when it is tapped closed
    float m_wordSeconds = 2.0f;

    void OnEnter(Corvane::XContext* context) override;
    // The title picture of the current language; null when the picture is missing.
    [[nodiscard]] std::shared_ptr<engine::Sprite> GetSprite() const;

    // Button handlers.
    void OnStartGame();
    void OnHelp();
    void OnLevels();
    void OnDaily();
    void OnFreePlay();

    // Free play opens after the ending: every level cleared.
    [[nodiscard]] static bool IsFreePlayOpen();

private:
    engine::Routine CrontabWord();
};
