/*
 * Sorts, formats and colours the rows of the contribution table by column identifier. Sorting and
 * the numeric cell texts both read a row through sortValue, so a column is ordered by its raw
 * float while its text shows two decimals. didClickTableColumn changes only the sort state; the
 * rows move when sort is called afterwards.
 */
#include "features/stockdetail/core/StockContributionSort.h"

#include "foundation/Preferences.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace kq {

namespace {

// The longest finite float, about -3.4e38, prints as 43 characters, so 64 bytes hold it with its
// terminator.
std::string twoDecimals(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.02f", static_cast<double>(value));
    return text;
}

}  // namespace

const std::array<StockContributionSort::Column, 5>& StockContributionSort::columns() {
    static const std::array<Column, 5> kColumns{{
        {kStockName, "名称", 68, 30, 200, false},
        {kNowPrice, "现价", 56, 30, 92, true},
        {kRiseAndFall, "涨幅%", 56, 30, 60, true},
        {kContribution, "贡献点数", 56, 30, 86, true},
        {kOneMinuteChange, "1分钟贡献", 64, 30, 200, true},
    }};
    return kColumns;
}

size_t StockContributionSort::indexOf(std::string_view identifier) {
    const auto& all = columns();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].identifier == identifier) {
            return i;
        }
    }
    return all.size();
}

std::optional<float> StockContributionSort::sortValue(const StockContributionModel& row,
                                                      std::string_view identifier) {
    if (identifier == kNowPrice) {
        return row.Contribution_NowPrice;
    }
    if (identifier == kRiseAndFall) {
        return row.Contribution_RiseAndFall;
    }
    if (identifier == kContribution) {
        return row.Contribution_Contribution;
    }
    if (identifier == kOneMinuteChange) {
        return row.Contribution_OneMinuteChange;
    }
    return std::nullopt;
}

// An identifier without a number, such as the name column, gives 0 for every row; all keys are
// then equal and the stable sort leaves the order as it was.
void StockContributionSort::sortWithIdentifier(StockContributionRows& rows, std::string_view identifier,
                                               bool asc) {
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& left, const auto& right) {
        const float a = sortValue(*left, identifier).value_or(0);
        const float b = sortValue(*right, identifier).value_or(0);
        return asc ? a < b : a > b;
    });
}

void StockContributionSort::sort(StockContributionRows& rows) const {
    sortWithIdentifier(rows, m_sortIdentifier, m_sortAscFlag);
}

bool StockContributionSort::didClickTableColumn(std::string_view identifier) {
    const size_t index = indexOf(identifier);
    // The index into columns() also selects the toggle, so both arrays must keep the same length
    // and order.
    if (identifier == kStockName || index >= m_toggles.size()) {
        return false;
    }
    // Each column remembers its own direction: the first click on the price turns true into false
    // (descending), a second turns it back to ascending, and clicks on other columns in between do
    // not disturb it.
    m_toggles[index] = !m_toggles[index];
    m_sortAscFlag = m_toggles[index];
    m_sortIdentifier = std::string(identifier);
    return true;
}

std::string StockContributionSort::cellText(const StockContributionModel& row, std::string_view identifier) {
    if (identifier == kStockName) {
        return row.Contribution_StockName;
    }
    const auto value = sortValue(row, identifier);
    return value ? twoDecimals(*value) : std::string();
}

std::string_view StockContributionSort::cellColorKey(const StockContributionModel& row,
                                                     std::string_view identifier) {
    if (identifier == kRiseAndFall) {
        const std::string shown = twoDecimals(row.Contribution_RiseAndFall);
        return Preferences::colorKeyFromFloat(std::strtof(shown.c_str(), nullptr));
    }
    if (identifier == kContribution || identifier == kOneMinuteChange) {
        // Both identifiers have a branch in sortValue, so the optional holds a value here.
        return Preferences::colorKeyFromFloat(*sortValue(row, identifier));
    }
    return "g-appColor";
}

}  // namespace kq
