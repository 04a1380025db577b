// The game's facade: knows which managers, plug-ins, languages and models the game is made
// of, and starts them in a fixed order.
#pragma once

#include <memory>

#include "framework/XFacade.h"

class XGameFacade : public Corvane::XFacade {
public:
    // The current engine's game facade, created (and its framework initialised) on first
    // access.
    [[nodiscard]] static XGameFacade* Instance();
    void StartUp() override;
    void InitPlugin();

    // Drops the instance so the next access builds a new one (tests, a restarted run).
    static void ResetInstance();

private:
    XGameFacade() = default;
};
