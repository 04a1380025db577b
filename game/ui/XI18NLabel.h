// On a text label: shows the localised text of one key, and again whenever the language
// is announced with "OnChangeLanguage".
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "framework/XEventParams.h"

class XI18NLabel : public engine::ComponentOf<XI18NLabel> {
public:
    XI18NLabel() = default;
    explicit XI18NLabel(std::string key) : m_key(std::move(key)) {}

    // Scene data.
    std::string m_key;

    // Applies the text as soon as the label is shown: a screen shown by a routine starts
    // its components only on the next frame, after this one has been drawn.
    void Awake() override;
    // Applies the text, then listens for "OnChangeLanguage".
    void Start() override;
    void OnChangeLanguage(Corvane::XEventParams* args);
};
