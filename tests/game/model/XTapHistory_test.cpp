/*
 * Checks that a tap history keeps taps in order, undoes them newest first and reduces them to the
 * cells that still matter, since a second tap cancels the first.
 */
#include "game/model/XTapHistory.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"

namespace {

TEST(XTapHistory, ReducesToTheCellsTappedAnOddNumberOfTimes) {
    struct Case {
        std::vector<XTapHistory::Tap> taps;
        int col;
        std::vector<int> reduced;
    };
    // Cells are numbered from 1 as x * col + y + 1 and come out ascending: {1, 0} with 4 columns
    // is 5.
    const Case cases[] = {
        {{}, 3, {}},
        {{{1, 1}}, 3, {5}},
        {{{1, 1}, {1, 1}}, 3, {}},
        {{{2, 2}, {0, 0}, {2, 2}, {2, 2}}, 3, {1, 9}},
        {{{0, 3}, {1, 0}, {0, 3}, {0, 3}}, 4, {4, 5}},
    };
    for (const Case& c : cases) {
        XTapHistory h;
        for (const auto& t : c.taps) h.Push(t.x, t.y);
        EXPECT_EQ(h.Reduced(c.col), c.reduced);
        EXPECT_EQ(h.Size(), c.taps.size());
    }
}

TEST(XTapHistory, PopsTheLastTapFirst) {
    XTapHistory h;
    h.Push(0, 1);
    h.Push(2, 0);
    EXPECT_EQ(h.Pop(), (XTapHistory::Tap{2, 0}));
    EXPECT_EQ(h.Pop(), (XTapHistory::Tap{0, 1}));
    EXPECT_FALSE(h.CanUndo());
    EXPECT_THROW((void)h.Pop(), engine::OutOfRangeError);
}

}  // namespace
