// The backdrop of a blurred screen: a snapshot of the main camera at a small fraction of
// the screen size, stretched over the backdrop; the bilinear magnification is the blur.
#pragma once

#include "engine/scene/Component.h"

class XUIFrostedGlass : public engine::ComponentOf<XUIFrostedGlass> {
public:
    // Which picture component on this object shows the snapshot.
    enum class EType { Image = 0, RawImage = 1 };

    // Scene data.
    float m_glassFactor = 0.03125f;
    EType m_type = EType::Image;

    // The screen size times m_glassFactor, in single precision, truncated toward zero.
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;

    // Takes a new snapshot and shows it.
    void RefreshBackground();
    void Open() { RefreshBackground(); }
};
