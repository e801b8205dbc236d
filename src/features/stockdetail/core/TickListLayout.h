#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class JZVTickModel;

// One drawn row of the live tick list: where it stands, its texts, and what its colours are worked out from.
struct TickListRow {
    int column = 0;  // 0 left, 1 right
    int line = 0;    // 0 to 9 from the column's top
    bool newest = false;
    std::string timeText;
    float price = 0;
    std::string priceText;
    std::string volumeText;
    // Shares × price: what the big-trade colour is judged on, whatever unit the volume is shown in.
    double turnover = 0;
    int16_t inOutFlag = 0;

    // Whether the two rows draw the same pixels wherever they stand, the bold newest one aside.
    bool showsSameTick(const TickListRow& other) const;
    // Whether the two rows draw the same pixels at one place.
    bool looksLike(const TickListRow& other) const { return newest == other.newest && showsSameTick(other); }
};

// The live tick list's rules, free of any drawing: how many of the newest ticks show, how their time, price
// and volume read, and which flash a pushed tick gives. The view lays out what rows() returns.
class TickListLayout {
public:
    static constexpr int kMaxRows = 20;
    // What a delayed Hong Kong user sees outside the grey-market session.
    static constexpr int kDelayedRows = 4;
    static constexpr int kRowsPerColumn = 10;
    static constexpr int kRowHeight = 20;
    // Mainland volumes outside the science and technology board are shown in hands of 100 shares.
    static constexpr double kHandShares = 100;

    static int maxRows(std::string_view code, bool delayedHK, bool isAnPan);
    // Hong Kong codes show hours and minutes only.
    static bool showsSeconds(std::string_view code);
    static double volumeUnit(std::string_view code);
    // No side mark for an index.
    static bool showsSideMark(std::string_view securityType);
    // "HH:mm:ss" or "HH:mm" with the trade-type character right after; a time past midnight wraps.
    static std::string timeText(int32_t time, char type, bool seconds);
    // The flash of a pushed tick: 1 (rise) for a trade at the ask, -1 (fall) at the bid, else the flag.
    static int flashValue(int16_t inOutFlag);
    // The grey-market text read as a flag: after blanks, signs and zeros, Y, T or a digit 1 to 9.
    static bool anpanFlag(std::string_view text);

    // The ticks to draw, newest first, ten to a column.
    static std::vector<TickListRow> rows(const JZVTickModel& model, bool delayedHK);
    // By how many places the rows `before` moved on to stand in `after`: the new ticks come in at the head
    // and push the others along, the last of the left column to the top of the right one. 1 to
    // kRowsPerColumn - 1, or 0 when `after` is not `before` moved on by so few (a reload, a correction).
    static int shiftOf(const std::vector<TickListRow>& before, const std::vector<TickListRow>& after);
};

}  // namespace kq
