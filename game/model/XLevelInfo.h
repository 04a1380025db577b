// One level of the catalogue, parsed from a line "name;Col,Row;cell,cell,...".
#pragma once

#include <string>
#include <string_view>
#include <vector>

class XLevelInfo {
public:
    XLevelInfo() = default;
    // Parses `info`; see Parse.
    explicit XLevelInfo(std::string_view info);

    [[nodiscard]] int Col() const noexcept { return m_col; }
    void SetCol(int col) noexcept { m_col = col; }
    [[nodiscard]] int Row() const noexcept { return m_row; }
    void SetRow(int row) noexcept { m_row = row; }
    // The cells lit at the start, 1-based, in the written order.
    [[nodiscard]] const std::vector<int>& MapStatus() const noexcept { return m_mapStatus; }
    void SetMapStatus(std::vector<int> mapStatus) { m_mapStatus = std::move(mapStatus); }

    // The largest board side a level may declare: far above the catalogue's boards, small
    // enough that building and solving the board takes a moment.
    static constexpr int kMaxSide = 32;

    // Throws engine::AssertionError "info is error : <line>" unless there are exactly three
    // ";"-fields, "size is erro" unless the size has exactly two ","-pieces, and
    // engine::ParseError for a piece that is not a 32-bit integer, a board side outside 1 to
    // kMaxSide, or a lit cell that is not on the board. The size is checked before any
    // cell is read.
    void Parse(std::string_view info);

    // An integer as the standard parse reads it: white space around it and one sign
    // allowed; empty, any other character, or a value outside 32 bits raise ParseError.
    [[nodiscard]] static int ParseInt(std::string_view text);

    friend bool operator==(const XLevelInfo&, const XLevelInfo&) = default;

private:
    int m_col = 0;
    int m_row = 0;
    std::vector<int> m_mapStatus;
};
