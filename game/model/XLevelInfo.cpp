/*
 * Turns one catalogue line into a board size and a list of lit cells, and refuses a line that does
 * not fit the format. Parse cuts the text into views and reads the numbers through ParseInt,
 * taking the size first because the limit for a cell is col * row. The members are written only
 * after the checks have passed, so a line that throws leaves the object as it was.
 */
#include "game/model/XLevelInfo.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Numbers.h"
#include "engine/core/Value.h"
#include "framework/ObjectExtension.h"

namespace {

// The pieces are views into `text`, which must outlive them. Empty pieces are kept: "4,5," gives
// "4", "5" and "", and empty text gives one empty piece, so a level with no cells written fails in
// ParseInt.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The white space the standard integer parse skips around a number.
std::string Quoted(std::string_view text) {
    constexpr size_t kShown = 40;
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) shown += "...";
    return "\"" + shown + "\"";
}

}  // namespace

XLevelInfo::XLevelInfo(std::string_view info) { Parse(info); }

void XLevelInfo::Parse(std::string_view info) {
    // The first field counts toward the three but is not read.
    const auto fields = Split(info, ';');
    // The message's copy of the line is made only when it is needed: the catalogue is parsed
    // at every launch.
    if (fields.size() != 3) {
        Corvane::ObjectExtension::Assert(false, "info is error : {0}", {engine::Value(std::string(info))});
    }
    const auto size = Split(fields[1], ',');
    Corvane::ObjectExtension::Assert(size.size() == 2, "size is erro");
    const int col = ParseInt(size[0]);
    const int row = ParseInt(size[1]);
    // Sides of at most 32 also keep col * row at 1024 or less, so the product below cannot
    // overflow.
    if (col < 1 || row < 1 || col > kMaxSide || row > kMaxSide) {
        throw engine::ParseError("The board " + std::to_string(col) + " x " + std::to_string(row) +
                                 " is outside 1 x 1 to " + std::to_string(kMaxSide) + " x " +
                                 std::to_string(kMaxSide) + ": " + Quoted(info));
    }
    const auto pieces = Split(fields[2], ',');
    std::vector<int> cells;
    cells.reserve(pieces.size());
    for (std::string_view piece : pieces) {
        const int cell = ParseInt(piece);
        // Cells are 1-based: on a 3 x 3 board 9 passes, while 0 and 10 throw.
        if (cell < 1 || cell > col * row) {
            throw engine::ParseError("The cell " + std::to_string(cell) + " is not on the " +
                                     std::to_string(col) + " x " + std::to_string(row) +
                                     " board: " + Quoted(info));
        }
        cells.push_back(cell);
    }
    m_col = col;
    m_row = row;
    m_mapStatus = std::move(cells);
}

int XLevelInfo::ParseInt(std::string_view text) {
    int value = 0;
    switch (engine::ParseInt(text, value, true)) {
        case engine::NumberError::None: return value;
        case engine::NumberError::Range:
            throw engine::ParseError("Value was either too large or too small for an Int32: " + Quoted(text));
        case engine::NumberError::Format: break;
    }
    throw engine::ParseError("Input string was not in a correct format: " + Quoted(text));
}
