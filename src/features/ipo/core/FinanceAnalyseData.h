#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// One year of a company's (or the industry's) figures in the financial-analysis reply.
struct FinanceAnalyseModel {
    int64_t Year = 0;
    double ROEValue = 0;
    double GrossValue = 0;
    double NetRateValue = 0;
    double IncomeValue = 0;  // in thousands
    double NetProfitValue = 0;

    // Unknown keys are ignored; null, a text that is no number or another kind leaves 0.
    static FinanceAnalyseModel fromJson(const nlohmann::json& item);
    // The revenue in millions, as the charts show it.
    double unit_incomeValue() const { return IncomeValue / 1000; }
};

// One record of the reply: a company, or the industry average (ModelType 3).
struct FinanceAnalyseData {
    static constexpr int64_t kIndustryModelType = 3;
    static constexpr size_t kBriefNameLength = 4;

    std::optional<std::string> Code;
    std::optional<std::string> Name;
    std::optional<std::string> ShortName;
    double PEValue = 0;
    int64_t ModelType = 0;
    std::vector<FinanceAnalyseModel> list;

    static FinanceAnalyseData fromJson(const nlohmann::json& item);

    bool isIndustry() const { return ModelType == kIndustryModelType; }
    // The short name when the record has one (an empty one too), else the first four characters of the name.
    std::string brief_name() const;
    // The name a legend titles the record with: the brief name, but a name without Chinese in it whole where
    // there is no short name, as four letters of it read as a word cut off ("Harb"); the legend shortens it
    // in its own way and shows it whole in its tooltip.
    std::string legend_name() const;
    // The brief name over the display code in parentheses.
    std::string cc_name() const;
};

// The missing-value mark: a figure a company lacks for a year. Stored as a double, the mark reads 2^63;
// every value whose integer reading saturates at the mark counts as missing, as do values that are no
// finite number, so a figure beyond any range is never drawn.
struct FinanceMissingValue {
    static constexpr int64_t kMark = std::numeric_limits<int64_t>::max();
    static constexpr double kValue = static_cast<double>(kMark);
    static bool isMissing(double value);
    // 0 for a missing value, else the value.
    static double drawn(double value) { return isMissing(value) ? 0 : value; }
};

// The records of a reply map: every element of "data" in order when "result" reads 1 (also as text),
// else none. A "data" that is no array gives an empty list.
std::optional<std::vector<FinanceAnalyseData>> financeRecordsOf(const std::optional<nlohmann::json>& reply);

}  // namespace kq
