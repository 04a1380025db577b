// On a screen or group: gives every text label beneath it, inactive ones included, the
// font of the current language, and again whenever "OnChangeLanguage" is sent.
#pragma once

#include <memory>

#include "engine/graphics/Graphics.h"
#include "engine/scene/Component.h"
#include "framework/XEventParams.h"

class XI18NFont : public engine::ComponentOf<XI18NFont> {
public:
    // Scene data.
    std::shared_ptr<engine::Font> m_chineseFont;
    std::shared_ptr<engine::Font> m_chineseTraditionalFont;
    std::shared_ptr<engine::Font> m_englishFont;

    // Applies the fonts as soon as the object is shown, if localisation is running (see
    // XI18NLabel::Awake).
    void Awake() override;
    // Listens for "OnChangeLanguage", then applies the fonts if localisation is running.
    void Start() override;
    [[nodiscard]] std::shared_ptr<engine::Font> GetFont() const;
    void OnChangeLanguage(Corvane::XEventParams* args);
};
