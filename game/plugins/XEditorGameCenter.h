// The game-centre adapter used where no game centre exists: it only writes log lines, and
// answers no call (so "Ranking" opens the player's own records).
#pragma once

#include "framework/IGameCenter.h"

class XEditorGameCenter : public Corvane::IGameCenter {
public:
    void Init() override;
    void Open() override;
    void AddScore(const std::string& id, int value) override;
    void AddAchievement(const std::string& id, double percentage) override;
};
