// A screen whose background is a frosted picture of whatever was shown before it opened.
// The snapshot is taken before the screen shows itself, so it never holds the screen.
#pragma once

#include "engine/core/Object.h"
#include "framework/XView.h"
#include "game/ui/XUIFrostedGlass.h"

class XViewBlur : public Corvane::XView {
public:
    XViewBlur() = default;
    // A copy searches for its own backdrop.
    XViewBlur(const XViewBlur& other) : Corvane::XView(other) {}

    void OnEnter(Corvane::XContext* context) override;

    // The backdrop in this object or below it, found on first use and kept; searched again
    // while there is none.
    XUIFrostedGlass* Glass();

private:
    engine::Ref<XUIFrostedGlass> m_glass;
};
