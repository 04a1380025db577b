// The start screen: the game's title in the player's language, a button that starts playing,
// one that opens the level screen and one that replays the tutorial.
#pragma once

#include <memory>

#include "engine/Graphics.h"
#include "engine/ui/Widgets.h"
#include "framework/XView.h"

class XStartPanel : public engine::ComponentOf<XStartPanel, Corvane::XView> {
public:
    // Scene data.
    engine::Image* m_titleLanguage = nullptr;

    void OnEnter(Corvane::XContext* context) override;
    // The title picture of the current language; null when the picture is missing.
    [[nodiscard]] std::shared_ptr<engine::Sprite> GetSprite() const;

    // Button handlers.
    void OnStartGame();
    void OnHelp();
    void OnLevels();
};
