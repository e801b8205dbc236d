#pragma once

#include "foundation/ThemeColor.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class AppUser;
class MarketColumnRegistry;
class MarketDataRights;
class SnapShotInternet;

// The one rule that turns a column identifier and a quote row into a cell: its text (by the market of the
// row's code and the column of a registry that outlives it), alignment, text colour and delay mark, and the
// row's price-move flash. Shared by every quote table so that all lists show a quote alike. Main thread: it
// reads the user, the settings and the look-ups without locks and writes only the row's `rise`.
class QuoteCellValues {
public:
    // The text where no value may or can be shown; never localised.
    static constexpr std::string_view kNoValue = "--";
    // The amplitude of a row without a positive last price or previous close.
    static constexpr std::string_view kNoAmplitude = "0";
    // Codes and names of securities in the user's watchlist.
    static constexpr int kWatchlistRed = 48;
    static constexpr int kWatchlistGreen = 143;
    static constexpr int kWatchlistBlue = 255;
    static constexpr std::string_view kOtherSecurityColorKey = "g-yellow";
    // The rise mark counts to this many flashed cells and then back to 0.
    static constexpr int16_t kFlashSteps = 4;

    // Alignments of a layer-drawn cell.
    static constexpr int64_t kAlignmentLeft = 0;
    static constexpr int64_t kAlignmentRight = 1;
    static constexpr int64_t kAlignmentCenter = 2;

    // What the rules look up beyond the row.
    struct Context {
        const AppUser* user = nullptr;
        const MarketDataRights* rights = nullptr;
        // The security master's type letter of a code; nothing for a code it does not know.
        std::function<std::optional<std::string>(const std::string& code)> securityType;
        // The code is in the signed-in user's watchlist.
        std::function<bool(const std::string& code)> isInPortfolio;
        // The security master's name of a code, for a row that holds none; nothing for a code it does not
        // know.
        std::function<std::optional<std::string>(const std::string& code)> securityMasterName;
    };

    struct Cell {
        std::string text;
        int64_t alignment = kAlignmentRight;
        // The text colour's theme key; empty when `fixedColor` holds the colour.
        std::string colorKey;
        std::optional<ThemeColor> fixedColor;
        // The code cell carries the delayed-quote mark.
        bool delay = false;
    };

    explicit QuoteCellValues(const MarketColumnRegistry& columns) : m_columns(columns) {}

    // The cell text; nothing only for "name" when no name is known for the code.
    std::optional<std::string> GetListtableColumnValue(std::string_view identifier, SnapShotInternet& row,
                                                       int64_t marketType, const Context& context) const;

    // Text (or "--" for nothing), alignment, colour and delay mark of a cell; the flash is not stepped here
    // but at the row's reload (flashStep).
    Cell updateQuartzCell(std::string_view identifier, SnapShotInternet& row, int64_t rowIndex, bool show,
                          int64_t marketType, const Context& context) const;
    // Whether the row's values may show: the user's rights to its market and channel, and no withdrawn
    // service. The same for every cell of the row at one time, so a table filling a whole row asks once and
    // gives the answer to each cell.
    static bool rowShowsValues(SnapShotInternet& row, int64_t marketType, const Context& context);
    // The code and the name show whatever the rights.
    static bool showsWithoutRights(std::string_view identifier);
    Cell updateQuartzCell(std::string_view identifier, SnapShotInternet& row, int64_t rowIndex, bool show,
                          const Context& context, bool showsValues) const;

    // The columns that flash when the last price moves: last price, change, change per cent.
    static bool isFlashColumn(std::string_view identifier);
    // One flashed cell of a row: YES for a rise and NO for a fall, moving the row's mark on (back to 0 once
    // it reaches ±4); nothing when the row has no mark.
    static std::optional<bool> flashStep(SnapShotInternet& row);

    // The colour key of a price by its change: rise above 0, fall below, "g-appColor" at 0 or not a number.
    static std::string_view colorKeyWithValue(float change);

private:
    const MarketColumnRegistry& m_columns;
};

}  // namespace kq
