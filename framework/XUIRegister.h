// Placed in the start scene: registers the screens that already exist in it, hiding each,
// as soon as the scene is created. Nothing is materialised yet.
#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace Corvane {

class XView;

class XUIRegister : public engine::ComponentOf<XUIRegister> {
public:
    XUIRegister() = default;
    explicit XUIRegister(std::vector<XView*> views) : m_views(std::move(views)) {}

    // Scene data: the view on the root object of each screen, in registration order.
    std::vector<XView*> m_views;

    void Awake() override;
};

}  // namespace Corvane
