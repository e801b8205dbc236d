#pragma once

#include "features/stockdetail/core/StockContributionModel.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The contribution table's columns and sort state: what each cell shows and in which colour key, and the
// order of the rows. The state starts on contribution, largest first; a header click flips that column's
// own direction toggle (which starts at "ascending", so the first click sorts descending) and sorts by it.
// Rows with equal keys keep their relative order.
class StockContributionSort {
public:
    static constexpr std::string_view kStockName = "StockName";
    static constexpr std::string_view kNowPrice = "NowPrice";
    static constexpr std::string_view kRiseAndFall = "RiseAndFall";
    static constexpr std::string_view kContribution = "Contribution";
    static constexpr std::string_view kOneMinuteChange = "OneMinuteChange";

    struct Column {
        std::string_view identifier;
        std::string_view titleKey;
        int width;
        // Resize limits of the English interface; the other languages fix the width.
        int minWidthEnglish;
        int maxWidthEnglish;
        bool rightAligned;
    };
    static const std::array<Column, 5>& columns();

    const std::string& sortIdentifier() const { return m_sortIdentifier; }
    bool sortAscFlag() const { return m_sortAscFlag; }

    // Sorts in place by the current column and direction.
    void sort(StockContributionRows& rows) const;
    static void sortWithIdentifier(StockContributionRows& rows, std::string_view identifier, bool asc);
    // A click on a column header; false (nothing changed) for the name column and unknown columns.
    bool didClickTableColumn(std::string_view identifier);

    // A cell's text ("%.02f" for the numbers) and its colour key. The change is coloured by the number its
    // text reads as, so -0.004 shows "-0.00" flat; the contribution columns by the field itself.
    static std::string cellText(const StockContributionModel& row, std::string_view identifier);
    static std::string_view cellColorKey(const StockContributionModel& row, std::string_view identifier);

private:
    static std::optional<float> sortValue(const StockContributionModel& row, std::string_view identifier);
    static size_t indexOf(std::string_view identifier);

    std::string m_sortIdentifier{kContribution};
    bool m_sortAscFlag = false;
    std::array<bool, 5> m_toggles{true, true, true, true, true};
};

}  // namespace kq
