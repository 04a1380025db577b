// Makes boards reproducibly from a seed: the level catalogue (the tutorial board, then themes
// of levels whose boards grow and whose shortest solutions grow longer), the daily puzzle and
// the boards of free play. A start is made by clicking random cells of a dark board; the
// catalogue and the daily puzzle keep it only when the solver's answer for it is a shortest
// solution of the wanted length.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class XLevelGenerator {
public:
    struct Plan {
        int col;
        int row;
        int clicks;  // length of the shortest solution
    };

    // splitmix64: small, and the same sequence on every platform and compiler.
    class Random {
    public:
        explicit Random(uint64_t seed) : m_state(seed) {}
        uint64_t Next() {
            uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            return z ^ (z >> 31);
        }
        // Uniform in [0, bound), by rejection.
        int Below(int bound) {
            const uint64_t b = static_cast<uint64_t>(bound);
            const uint64_t limit = UINT64_MAX - UINT64_MAX % b;
            uint64_t v;
            do { v = Next(); } while (v >= limit);
            return static_cast<int>(v % b);
        }

    private:
        uint64_t m_state;
    };

    // Cells lit on the tutorial board: a plus around the centre, cleared by one click on it.
    static constexpr int kTutorialCells[] = {2, 4, 5, 6, 8};

    // Ten plans a theme, twelve themes.
    [[nodiscard]] static std::vector<Plan> DefaultPlan();

    // The catalogue text, one level a line, each line ending with a line feed. Throws
    // std::runtime_error when a plan cannot be met.
    [[nodiscard]] static std::string Generate(uint64_t seed, const std::vector<Plan>& plan);

    // The lit cells of a `col` x `row` start whose shortest solution is `clicks` long and is
    // the solver's answer, and which `accept` (when given) takes; nothing when `attempts`
    // random starts gave none.
    [[nodiscard]] static std::optional<std::vector<int>> FindStart(
        Random& random, int col, int row, int clicks,
        const std::function<bool(const std::vector<int>&)>& accept = {}, int attempts = 200000);
    // The lit cells after `clicks` distinct random cells are clicked on a dark board.
    [[nodiscard]] static std::vector<int> RandomStart(Random& random, int col, int row, int clicks);
};
