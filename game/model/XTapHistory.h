// The taps of the attempt being played, for taking them back one by one. A tap undone is
// the same tap made again (the flip rule undoes itself), so only the cell is kept.
#pragma once

#include <cstddef>
#include <vector>

class XTapHistory {
public:
    struct Tap {
        int x = 0;  // row, 0 at the top
        int y = 0;  // column, 0 at the left
        friend bool operator==(const Tap&, const Tap&) = default;
    };

    void Push(int x, int y) { m_taps.push_back({x, y}); }
    [[nodiscard]] bool CanUndo() const noexcept { return !m_taps.empty(); }
    // The last tap, taken off the list. Call only when CanUndo.
    Tap Pop();
    void Clear() noexcept { m_taps.clear(); }
    [[nodiscard]] size_t Size() const noexcept { return m_taps.size(); }
    [[nodiscard]] const std::vector<Tap>& Taps() const noexcept { return m_taps; }

    // The cells (1-based indices on a board `col` wide, ascending) tapped an odd number of
    // times: what the taps amount to, whatever their order.
    [[nodiscard]] std::vector<int> Reduced(int col) const;

private:
    std::vector<Tap> m_taps;
};
