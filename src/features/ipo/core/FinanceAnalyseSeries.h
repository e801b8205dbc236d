#pragma once

#include "features/ipo/core/FinanceAnalyseData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kq {

// The five metrics of the financial analysis, in the order of its sections; the value is the chart's tag.
enum class FinanceMetric : int64_t { ROE = 0, PE = 1, Income = 2, Gross = 3, Net = 4 };

// One x position of a chart: a single bar (one company's PE) or a group (one bar per company in a year).
using FinanceBarValue = std::variant<double, std::vector<double>>;

// A row of the table popup; the value is a number, the missing-value mark shows "--".
struct FinancePopupRow {
    std::string name;
    double value = 0;
    std::string unit;
    bool operator==(const FinancePopupRow&) const = default;
};

// The two lines of the balloon popup.
struct FinanceBalloonContent {
    std::string name;
    std::string value;
    std::string ave_value;
    std::string unit;
    bool operator==(const FinanceBalloonContent&) const = default;
};

// Everything the five charts, their popups and the folded headers show of one reply: companies against
// the industry average, by year. Built once per accepted reply; `build(nullopt)` (no reply yet) answers no
// values, so the charts draw their background only.
//
// The industry's years are sorted together with its averages, so each average stays with its year whatever
// order the server sends. The net margin is shown in percent everywhere (chart, popup and summary), so its
// numbers are the received ones times 100. A company lacking a year holds the missing-value mark there.
class FinanceAnalyseSeries {
public:
    static constexpr size_t kYLevelCount = 5;
    static constexpr double kNetRatePercent = 100;

    static FinanceAnalyseSeries build(const std::optional<std::vector<FinanceAnalyseData>>& records);
    // Five ascending levels from step (max - min) / 3 that always contain 0, from min <= 0 <= max.
    static std::vector<double> calYPointsWithMinValue(double minValue, double maxValue);

    bool hasRecords() const { return m_hasRecords; }
    // Chart answers. No records: no values, whatever the chart.
    std::optional<std::vector<FinanceBarValue>> values(FinanceMetric metric) const;
    // One average per year, one value for PE, none for revenue.
    std::optional<std::vector<double>> averageValues(FinanceMetric metric) const;
    // Legend titles: the companies' legend names, then the industry's brief name (not for revenue).
    std::vector<std::string> titles(FinanceMetric metric) const;
    // Whether the last legend title is the industry average, drawn in its colour.
    bool hasAverageLine(FinanceMetric metric) const;
    // Years as "2019年度", or the companies' names over their codes for PE.
    std::vector<std::string> xAxis(FinanceMetric metric) const;
    const std::vector<double>& yAxis(FinanceMetric metric) const;
    // "%", "倍" or none (revenue), localized.
    std::optional<std::string> unitName(FinanceMetric metric) const;
    static bool showsBalloon(FinanceMetric metric) { return metric == FinanceMetric::PE; }
    // The table popup of x position `index`: the industry average first (not for revenue), then one row per
    // company. Empty beyond the years.
    std::vector<FinancePopupRow> tableRows(FinanceMetric metric, size_t index) const;
    // The PE balloon of company `index`.
    FinanceBalloonContent balloon(size_t index) const;
    // The folded header's line on the latest year of the first company, "" without years.
    std::string summary(FinanceMetric metric) const;

    const std::vector<std::string>& yearsArray() const { return m_years; }
    const std::vector<std::string>& namesArray() const { return m_names; }
    const std::vector<std::string>& companyNames() const { return m_companyNames; }
    const std::vector<double>& peArray() const { return m_pe; }
    const std::vector<std::vector<double>>& yearValues(FinanceMetric metric) const;
    const std::vector<double>& yearAverages(FinanceMetric metric) const;

private:
    bool m_hasRecords = false;
    std::vector<std::string> m_names;         // every record, in reply order
    std::vector<std::string> m_companyNames;  // the companies, in reply order
    std::vector<std::string> m_legendNames;   // the companies' legend_name
    std::optional<std::string> m_industryName;
    std::vector<std::string> m_xAxisPoints;  // the companies' cc_name
    std::vector<std::string> m_years;        // ascending
    std::vector<double> m_pe;
    std::vector<double> m_avePE;
    std::vector<std::vector<double>> m_roe, m_income, m_gross, m_rate;
    std::vector<double> m_aveROE, m_aveGross, m_aveRate;
    std::vector<double> m_roeY, m_peY, m_incomeY, m_grossY, m_rateY;
};

}  // namespace kq
