/*
 * Rearranges the records of a reply, which come per company, into the per-year groups and
 * per-company lists that the charts and popups read. build does this work once: it collects
 * companies and industry figures, aligns each company with the industry's years, and then derives
 * the axis levels from the ranges met on the way. The other methods pick from the stored vectors
 * by metric and add localized units and titles. They rely on the vectors staying parallel: groups
 * and averages follow m_years, and the values within a group follow m_companyNames.
 */
#include "features/ipo/core/FinanceAnalyseSeries.h"

#include "features/ipo/core/FinanceTexts.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace kq {
namespace {

// The running range of one chart's values. Both ends start at 0, so figures of 12 and 30 give 0 to
// 30 and not 12 to 30; calYPointsWithMinValue counts its levels from that zero.
struct FinanceBounds {
    double min = 0;
    double max = 0;
    // Strict comparisons only, so min stays at most 0 and max at least 0; a value that is no finite number
    // (or the mark) widens nothing.
    void widen(double value) {
        if (FinanceMissingValue::isMissing(value)) return;
        if (value < min) min = value;
        if (value > max) max = value;
    }
};

// The first entry of each year of a company: a long list is looked up once per year without a scan.
std::map<int64_t, const FinanceAnalyseModel*> financeYearsOf(const FinanceAnalyseData& record) {
    // The pointers refer into record.list, so the map is valid only while the record lives and its
    // list is unchanged. emplace leaves an existing key alone, which is how the first entry of a
    // repeated year wins.
    std::map<int64_t, const FinanceAnalyseModel*> years;
    for (const auto& entry : record.list)
        years.emplace(entry.Year, &entry);
    return years;
}

std::string financeLatestLine(const std::string& year, const std::string& figure) {
    return year + LocalizedString("年报") + " " + figure;
}

}  // namespace

// Counts steps down from 0 until minValue is reached and spends the remaining levels above 0. For
// -10 and 20 the step is 10, one level goes below, and the result is -10, 0, 10, 20, 30. The range
// is three steps long, so in exact arithmetic the four steps around zero cover it wherever zero
// falls. With both bounds 0 the result is five zeros.
std::vector<double> FinanceAnalyseSeries::calYPointsWithMinValue(double minValue, double maxValue) {
    const double step = (maxValue - minValue) / 3;
    double v = 0;
    size_t below = 0;
    // A step that is no number or no larger than nothing cannot count down; five levels at most either way.
    while (v > minValue && below < kYLevelCount - 1 && step > 0) {
        v -= step;
        ++below;
    }
    std::vector<double> levels{0};
    for (size_t i = 1; i <= below; ++i)
        levels.push_back(-step * static_cast<double>(i));
    for (size_t j = 1; j < kYLevelCount - below; ++j)
        levels.push_back(step * static_cast<double>(j));
    // The levels were added as zero, then downwards, then upwards, so this sort makes them
    // ascending. Levels equal in single precision keep the order in which they were added.
    std::stable_sort(levels.begin(), levels.end(),
                     [](double a, double b) { return static_cast<float>(a) < static_cast<float>(b); });
    return levels;
}

FinanceAnalyseSeries FinanceAnalyseSeries::build(
    const std::optional<std::vector<FinanceAnalyseData>>& records) {
    FinanceAnalyseSeries s;
    FinanceBounds roe, pe, income, gross, rate;
    std::vector<const FinanceAnalyseData*> companies;
    std::vector<FinanceAnalyseModel> industryYears;
    s.m_hasRecords = records.has_value();
    // A named vector makes both arms of the conditional below lvalues, so the loop walks the
    // caller's records themselves. With a temporary it would walk a copy, and the pointers kept in
    // `companies` would dangle after the loop.
    static const std::vector<FinanceAnalyseData> kNoRecords;
    for (const auto& record : records ? *records : kNoRecords) {
        s.m_names.push_back(record.brief_name());
        // Done before the industry check, so the average's PE fits on the PE axis as well.
        pe.widen(record.PEValue);
        if (record.isIndustry()) {
            // The first industry record is the one the charts compare with.
            if (s.m_industryName) continue;
            s.m_industryName = record.brief_name();
            s.m_avePE.push_back(record.PEValue);
            industryYears = record.list;
            continue;
        }
        companies.push_back(&record);
        s.m_companyNames.push_back(record.brief_name());
        s.m_legendNames.push_back(record.legend_name());
        s.m_xAxisPoints.push_back(record.cc_name());
        s.m_pe.push_back(record.PEValue);
        // Ranges are taken in the units drawn, millions for revenue and percent for the net
        // margin, and must use the same conversions as the groups below. Entries of a year that
        // the industry lacks count here too, although they get no group.
        for (const auto& entry : record.list) {
            roe.widen(entry.ROEValue);
            income.widen(entry.unit_incomeValue());
            gross.widen(entry.GrossValue);
            rate.widen(entry.NetRateValue * kNetRatePercent);
        }
    }
    std::stable_sort(
        industryYears.begin(), industryYears.end(),
        [](const FinanceAnalyseModel& a, const FinanceAnalyseModel& b) { return a.Year < b.Year; });
    for (const auto& entry : industryYears) {
        s.m_years.push_back(std::to_string(entry.Year));
        s.m_aveROE.push_back(entry.ROEValue);
        s.m_aveGross.push_back(entry.GrossValue);
        s.m_aveRate.push_back(entry.NetRateValue * kNetRatePercent);
        roe.widen(entry.ROEValue);
        gross.widen(entry.GrossValue);
        rate.widen(entry.NetRateValue * kNetRatePercent);
    }
    // One lookup map per company, in the order of m_companyNames; the groups below inherit that
    // order, and tableRows matches names to values by it.
    std::vector<std::map<int64_t, const FinanceAnalyseModel*>> companyYears;
    companyYears.reserve(companies.size());
    for (const auto* company : companies)
        companyYears.push_back(financeYearsOf(*company));
    // The industry's entries alone decide which years exist. Without an industry record there are
    // no years and no groups, and only the PE chart has values. For industry years 2018 to 2020, a
    // company with 2018 and 2020 gets its figure, the mark, its figure.
    for (const auto& year : industryYears) {
        std::vector<double> roeYear, incomeYear, grossYear, rateYear;
        for (const auto& years : companyYears) {
            const auto found = years.find(year.Year);
            const FinanceAnalyseModel* entry = found == years.end() ? nullptr : found->second;
            roeYear.push_back(entry ? entry->ROEValue : FinanceMissingValue::kValue);
            incomeYear.push_back(entry ? entry->unit_incomeValue() : FinanceMissingValue::kValue);
            grossYear.push_back(entry ? entry->GrossValue : FinanceMissingValue::kValue);
            rateYear.push_back(entry ? entry->NetRateValue * kNetRatePercent : FinanceMissingValue::kValue);
        }
        s.m_roe.push_back(std::move(roeYear));
        s.m_income.push_back(std::move(incomeYear));
        s.m_gross.push_back(std::move(grossYear));
        s.m_rate.push_back(std::move(rateYear));
    }
    // The levels come last because the industry averages widen the ranges after the companies
    // have.
    s.m_roeY = calYPointsWithMinValue(roe.min, roe.max);
    s.m_peY = calYPointsWithMinValue(pe.min, pe.max);
    s.m_incomeY = calYPointsWithMinValue(income.min, income.max);
    s.m_grossY = calYPointsWithMinValue(gross.min, gross.max);
    s.m_rateY = calYPointsWithMinValue(rate.min, rate.max);
    return s;
}

// PE has no year groups and falls to the default, which answers the ROE groups; values, tableRows
// and summary therefore treat PE separately.
const std::vector<std::vector<double>>& FinanceAnalyseSeries::yearValues(FinanceMetric metric) const {
    switch (metric) {
    case FinanceMetric::Income:
        return m_income;
    case FinanceMetric::Gross:
        return m_gross;
    case FinanceMetric::Net:
        return m_rate;
    default:
        return m_roe;
    }
}

const std::vector<double>& FinanceAnalyseSeries::yearAverages(FinanceMetric metric) const {
    // Static because a reference is returned: PE and revenue need an empty vector that outlives
    // the call.
    static const std::vector<double> kNone;
    switch (metric) {
    case FinanceMetric::ROE:
        return m_aveROE;
    case FinanceMetric::Gross:
        return m_aveGross;
    case FinanceMetric::Net:
        return m_aveRate;
    default:
        return kNone;
    }
}

std::optional<std::vector<FinanceBarValue>> FinanceAnalyseSeries::values(FinanceMetric metric) const {
    if (!m_hasRecords) return std::nullopt;
    std::vector<FinanceBarValue> out;
    // PE gives one single bar per company; the other metrics give one group per year.
    if (metric == FinanceMetric::PE) {
        out.assign(m_pe.begin(), m_pe.end());
        return out;
    }
    for (const auto& year : yearValues(metric))
        out.emplace_back(year);
    return out;
}

std::optional<std::vector<double>> FinanceAnalyseSeries::averageValues(FinanceMetric metric) const {
    if (metric == FinanceMetric::Income) return std::nullopt;
    // Without an industry record this is an empty list, not nullopt, which is kept for revenue.
    if (metric == FinanceMetric::PE) return m_avePE;
    return yearAverages(metric);
}

std::vector<std::string> FinanceAnalyseSeries::titles(FinanceMetric metric) const {
    std::vector<std::string> out = m_legendNames;
    // The dereference depends on hasAverageLine being true only when m_industryName is set.
    if (hasAverageLine(metric)) out.push_back(*m_industryName);
    return out;
}

bool FinanceAnalyseSeries::hasAverageLine(FinanceMetric metric) const {
    return metric != FinanceMetric::Income && m_industryName.has_value();
}

std::vector<std::string> FinanceAnalyseSeries::xAxis(FinanceMetric metric) const {
    if (metric == FinanceMetric::PE) return m_xAxisPoints;
    std::vector<std::string> out;
    for (const auto& year : m_years)
        out.push_back(year + LocalizedString("年度"));
    return out;
}

const std::vector<double>& FinanceAnalyseSeries::yAxis(FinanceMetric metric) const {
    switch (metric) {
    case FinanceMetric::PE:
        return m_peY;
    case FinanceMetric::Income:
        return m_incomeY;
    case FinanceMetric::Gross:
        return m_grossY;
    case FinanceMetric::Net:
        return m_rateY;
    default:
        return m_roeY;
    }
}

std::optional<std::string> FinanceAnalyseSeries::unitName(FinanceMetric metric) const {
    if (metric == FinanceMetric::Income) return std::nullopt;
    if (metric == FinanceMetric::PE) return LocalizedString("倍");
    return std::string("%");
}

std::vector<FinancePopupRow> FinanceAnalyseSeries::tableRows(FinanceMetric metric, size_t index) const {
    const auto& years = yearValues(metric);
    // For PE, `years` refers to the ROE groups, so this return must come before any use of them.
    if (metric == FinanceMetric::PE || index >= years.size()) return {};
    std::vector<FinancePopupRow> rows;
    if (metric != FinanceMetric::Income) {
        const auto& averages = yearAverages(metric);
        rows.push_back({LocalizedString("行业平均"),
                        index < averages.size() ? averages[index] : FinanceMissingValue::kValue, "%"});
    }
    for (size_t j = 0; j < years[index].size(); ++j) {
        const double value = years[index][j];
        const std::string name = j < m_companyNames.size() ? m_companyNames[j] : std::string();
        if (metric == FinanceMetric::Income) {
            // The unit is obtained for each value separately, so nothing here holds the rows of
            // one popup to a common unit.
            const auto scaled = FinanceTexts::scaledIncome(value);
            rows.push_back({name, scaled.value, LocalizedString(scaled.unitKey)});
        } else {
            rows.push_back({name, value, "%"});
        }
    }
    return rows;
}

// Name, PE and average fall back to "--" independently, so an index beyond the companies still
// shows the industry's PE if there is one.
FinanceBalloonContent FinanceAnalyseSeries::balloon(size_t index) const {
    FinanceBalloonContent content;
    content.unit = LocalizedString("倍");
    content.name = index < m_companyNames.size() ? m_companyNames[index] : std::string("--");
    content.value = index < m_pe.size() && !FinanceMissingValue::isMissing(m_pe[index])
                        ? FinanceTexts::fixed2(m_pe[index])
                        : std::string("--");
    content.ave_value = !m_avePE.empty() && !FinanceMissingValue::isMissing(m_avePE.front())
                            ? FinanceTexts::fixed2(m_avePE.front())
                            : std::string("--");
    return content;
}

std::string FinanceAnalyseSeries::summary(FinanceMetric metric) const {
    if (m_years.empty()) return std::string();
    // The years ascend, so the last is the industry's latest. A first company without that year
    // shows "--", even if it has earlier figures.
    const std::string& year = m_years.back();
    if (metric == FinanceMetric::PE) {
        if (m_pe.empty() || FinanceMissingValue::isMissing(m_pe.front()))
            return financeLatestLine(year, "--");
        return financeLatestLine(year, FinanceTexts::fixed2(m_pe.front()) + LocalizedString("倍"));
    }
    // back() needs a group to exist: build adds one per entry of m_years, which was found
    // non-empty above. The group itself is empty when the reply held no company.
    const auto& latest = yearValues(metric).back();
    if (latest.empty() || FinanceMissingValue::isMissing(latest.front()))
        return financeLatestLine(year, "--");
    if (metric == FinanceMetric::Income) {
        const auto scaled = FinanceTexts::scaledIncome(latest.front());
        return financeLatestLine(year, FinanceTexts::fixed2(scaled.value) + LocalizedString(scaled.unitKey));
    }
    return financeLatestLine(year, FinanceTexts::fixed2(latest.front()) + "%");
}

}  // namespace kq
