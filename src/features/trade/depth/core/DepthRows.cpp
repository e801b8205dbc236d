/*
 * Maps a table row and column to an entry of the level list, and a click there to that level's
 * price and volume, with the ask side running backwards so that best prices meet in the middle.
 */
#include "features/trade/depth/core/DepthRows.h"

namespace kq {

int64_t DepthRows::dataIndexOfRow(int64_t row, std::string_view column) {
    const bool ask = isAskRow(row);
    // Rows 0 to 4 give 4 down to 0, rows 5 to 9 give 0 up to 4.
    if (column == kColumn1) {
        return ask ? 4 - row : row - 5;
    }
    // Rows 0 to 4 give 9 down to 5, rows 5 to 9 give 5 up to 9.
    if (column == kColumn2) {
        return ask ? 9 - row : row;
    }
    return -1;
}

int64_t DepthRows::levelNumberOfRow(int64_t row, std::string_view column) {
    const int64_t index = dataIndexOfRow(row, column);
    return index < 0 ? 0 : index;
}

std::optional<DepthRows::Click> DepthRows::clickOnRow(const std::vector<BuyOrSellBean>& levels, int64_t row,
                                                      std::string_view column, bool isPrice) {
    // The side follows the reported row, before it is mapped to a level.
    const bool ask = isAskRow(row);
    const int64_t index = dataIndexOfRow(row, column);
    // With only five levels loaded, a second-column click maps to 5 or more and ends here.
    if (index < 0 || index >= static_cast<int64_t>(levels.size())) {
        return std::nullopt;
    }
    const BuyOrSellBean& bean = levels[static_cast<size_t>(index)];
    Click click{isPrice, ask ? bean.sellPrice : bean.buyPrice, ask ? bean.sellVolume : bean.buyVolume};
    if ((isPrice ? click.price : click.volume) == 0) {
        return std::nullopt;
    }
    return click;
}

}  // namespace kq
