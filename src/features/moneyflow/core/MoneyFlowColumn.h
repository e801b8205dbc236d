#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace kq {

// One column of a money-flow ranking table: its identifier, the key of its localized title, its widths,
// header alignment and the server's sort id (none: not sortable).
struct MoneyFlowColumn {
    enum class Align { Left, Centre, Right };

    std::string_view identifier;
    std::string_view title;
    int widthEnglish = 0;
    int widthOther = 0;
    Align headerAlign = Align::Centre;
    std::optional<int> sortId;
    // How the cell text sits.
    Align cellAlign = Align::Right;
    // The widest figure the column shows, which it holds whole: amounts come in the shared units (at most
    // four digits before 万 or 亿), changes with two decimals.
    std::string_view widest;
};

// The widest figures of the ranking columns.
inline constexpr std::string_view kMoneyFlowWidestSignedAmount = "-99.99万";
inline constexpr std::string_view kMoneyFlowWidestAmount = "99.99亿";
inline constexpr std::string_view kMoneyFlowWidestChange = "-99.99%";

// The column of `identifier` in `columns`, or null.
const MoneyFlowColumn* findMoneyFlowColumn(const std::vector<MoneyFlowColumn>& columns,
                                           std::string_view identifier);

// The colour key of a figure by its sign, whatever the user's up/down convention.
std::string_view moneyFlowSignColour(double value);

inline constexpr std::string_view kMoneyFlowRise = "g-red";
inline constexpr std::string_view kMoneyFlowFall = "g-green";
inline constexpr std::string_view kMoneyFlowFlat = "g-appColor";
inline constexpr std::string_view kMoneyFlowInWatchlist = "g-blue";
inline constexpr std::string_view kMoneyFlowNotInWatchlist = "g-yellow";
// What a cell shows for a field the reply left out.
inline constexpr std::string_view kMoneyFlowMissing = "--";

}  // namespace kq
