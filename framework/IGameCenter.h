// Adapter to a game-centre service (scores and achievements).
#pragma once

#include <string>

namespace Corvane {

class IGameCenter {
public:
    virtual ~IGameCenter() = default;
    virtual void Init() = 0;
    virtual void Open() = 0;
    virtual void AddScore(const std::string& id, int value) = 0;
    virtual void AddAchievement(const std::string& id, double percentage) = 0;
    // Whether a game-centre service stands behind the adapter and shows its board on Open;
    // where none does, the game shows the player's own records instead.
    [[nodiscard]] virtual bool Answers() const noexcept { return false; }
};

}  // namespace Corvane
