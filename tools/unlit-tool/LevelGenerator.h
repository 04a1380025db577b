// Writes a level catalogue reproducibly from a seed: the tutorial board, then themes of
// levels whose boards grow and whose shortest solutions grow longer. Every start is made
// by clicking random cells of a dark board, and kept only when the solver's answer for it
// is a shortest solution of the wanted length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class LevelGenerator {
public:
    struct Plan {
        int col;
        int row;
        int clicks;  // length of the shortest solution
    };

    // Ten plans a theme, twelve themes.
    [[nodiscard]] static std::vector<Plan> DefaultPlan();

    // The catalogue text, one level a line, each line ending with a line feed. Throws
    // std::runtime_error when a plan cannot be met.
    [[nodiscard]] static std::string Generate(uint64_t seed, const std::vector<Plan>& plan);
};
