// The daily puzzle and the boards of free play. A date alone chooses the day's board (it seeds
// the level generator), so every player on every platform gets the same one; the week starts
// easy on Monday and ends hardest on Sunday. Every board is proved solvable, and its par is
// the fewest taps over every answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Value.h"
#include "game/model/XCalendar.h"
#include "game/model/XLevelGenerator.h"
#include "game/model/XLevelInfo.h"

class XDailyPuzzle {
public:
    struct Board {
        XLevelInfo level;
        int par = 0;
    };

    // The size and the par of the day's board, by its day of the week.
    [[nodiscard]] static XLevelGenerator::Plan PlanFor(const XDate& date) noexcept;
    [[nodiscard]] static uint64_t SeedFor(const XDate& date) noexcept;
    [[nodiscard]] static Board BoardFor(const XDate& date);

    // Board `index` of free play on a `size` x `size` board.
    [[nodiscard]] static Board FreeBoard(int size, int index);

    // "★★☆": `stars` of three, in the two glyphs given.
    [[nodiscard]] static std::string StarText(int stars, std::string_view full = "\u2605",
                                              std::string_view empty = "\u2606");
    // The line a player shares: `pattern` ("{0}" the date, "{1}" the steps, "{2}" the par,
    // "{3}" the stars) filled in. It tells how well the day went and nothing of the board.
    [[nodiscard]] static std::string ShareLine(std::string_view pattern, const XDate& date, int steps,
                                               int par, const std::string& stars);
    // The values of that pattern, for a localised text that fills them in itself.
    [[nodiscard]] static engine::Values ShareValues(const XDate& date, int steps, int par,
                                                    const std::string& stars);
};
