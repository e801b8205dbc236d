#pragma once

#include "marketdata/model/records/BuyOrSellBean.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kq {

// How the depth table's ten rows and its one or two columns map to levels. Rows 0 to 4 show ask levels,
// best price at the bottom; rows 5 to 9 bid levels, best price at the top. The first column ("column1")
// shows levels 1 to 5, the second ("column2") levels 6 to 10.
class DepthRows {
public:
    static constexpr std::string_view kColumn1 = "column1";
    static constexpr std::string_view kColumn2 = "column2";
    static constexpr int kRows = 10;
    static constexpr int kRowsPerSide = 5;

    static bool isAskRow(int64_t row) { return row < kRowsPerSide; }
    // The entry of the level list a row shows; -1 for a column of another identifier.
    static int64_t dataIndexOfRow(int64_t row, std::string_view column);
    // The level number the row cell shows (0 for the best level); 0 for a column of another identifier.
    static int64_t levelNumberOfRow(int64_t row, std::string_view column);

    // What a click on a row's price (`isPrice`) or volume hands to the ticket: both values of the clicked
    // level. Nothing when the row maps outside `levels` or the clicked value is 0 (a "--" cell).
    struct Click {
        bool isPrice = true;
        float price = 0;
        float volume = 0;
    };
    static std::optional<Click> clickOnRow(const std::vector<BuyOrSellBean>& levels, int64_t row,
                                           std::string_view column, bool isPrice);
};

}  // namespace kq
