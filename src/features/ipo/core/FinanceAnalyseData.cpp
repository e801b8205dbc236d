/*
 * Turns a decoded reply into financial-analysis records and derives the names and missing-value
 * test that their display uses. financeRecordsOf checks the reply as a whole and passes each
 * element of "data" to FinanceAnalyseData::fromJson, which in turn builds one FinanceAnalyseModel
 * per entry of "list". A numeric field that can't be read becomes 0 and doesn't reject its record.
 */
#include "features/ipo/core/FinanceAnalyseData.h"
#include "foundation/JsonNumber.h"

#include "features/ipo/core/FinanceTexts.h"
#include "features/ipo/core/IpoJsonFields.h"
#include "foundation/StringUtils.h"
#include "marketdata/model/records/ReportBase.h"

#include <cmath>

namespace kq {
namespace {

double financeNumberOf(const nlohmann::json& item, std::string_view key) {
    return IpoJsonFields::number(item, key).value_or(0);
}

// A whole number within the 64-bit range; 0 for anything that reads as no such number.
int64_t financeIntegerOf(const nlohmann::json& item, std::string_view key) {
    // A JSON integer is read as one, because a detour through double would round values beyond
    // 2^53. One that has no int64_t reading becomes the missing-value mark.
    if (const auto* value = IpoJsonFields::find(item, key); value && value->is_number_integer())
        return JsonNumber::of<int64_t>(*value).value_or(FinanceMissingValue::kMark);
    const double number = financeNumberOf(item, key);
    // Casting a double outside the int64_t range is undefined in C++, so magnitudes from 9.2e18,
    // just under 2^63, give 0 here. The cast below drops a fraction: 2019.7 becomes 2019.
    if (!std::isfinite(number) || std::fabs(number) >= 9.2e18) return 0;
    return static_cast<int64_t>(number);
}

}  // namespace

FinanceAnalyseModel FinanceAnalyseModel::fromJson(const nlohmann::json& item) {
    FinanceAnalyseModel model;
    model.Year = financeIntegerOf(item, "Year");
    model.ROEValue = financeNumberOf(item, "ROEValue");
    model.GrossValue = financeNumberOf(item, "GrossValue");
    model.NetRateValue = financeNumberOf(item, "NetRateValue");
    model.IncomeValue = financeNumberOf(item, "IncomeValue");
    model.NetProfitValue = financeNumberOf(item, "NetProfitValue");
    return model;
}

FinanceAnalyseData FinanceAnalyseData::fromJson(const nlohmann::json& item) {
    FinanceAnalyseData data;
    data.Code = IpoJsonFields::text(item, "Code");
    data.Name = IpoJsonFields::text(item, "Name");
    data.ShortName = IpoJsonFields::text(item, "ShortName");
    data.PEValue = financeNumberOf(item, "PEValue");
    data.ModelType = financeIntegerOf(item, "ModelType");
    if (const auto* list = IpoJsonFields::find(item, "list"); list && list->is_array()) {
        data.list.reserve(list->size());
        for (const auto& entry : *list)
            data.list.push_back(FinanceAnalyseModel::fromJson(entry));
    }
    return data;
}

std::string FinanceAnalyseData::brief_name() const {
    if (ShortName) return *ShortName;
    if (!Name) return std::string();
    return FinanceTexts::firstCharacters(*Name, kBriefNameLength);
}

std::string FinanceAnalyseData::legend_name() const {
    if (!ShortName && Name && !StringUtils::isIncludeChinese(*Name)) return *Name;
    return brief_name();
}

std::string FinanceAnalyseData::cc_name() const {
    return brief_name() + "\n(" + ReportBase::getStockTypeWithCode(Code.value_or(std::string())) + ")";
}

bool FinanceMissingValue::isMissing(double value) {
    // The finite test is needed beside the comparison: NaN fails every >=, and negative infinity
    // lies below kValue, so both would otherwise pass as figures.
    return !std::isfinite(value) || value >= kValue;
}

std::optional<std::vector<FinanceAnalyseData>> financeRecordsOf(const std::optional<nlohmann::json>& reply) {
    if (!reply || !reply->is_object()) return std::nullopt;
    const auto result = IpoJsonFields::number(*reply, "result");
    // A refused reply gives nullopt, while an accepted one without records gives an empty list;
    // FinanceAnalyseSeries::build keeps the two apart as hasRecords().
    if (!result || *result != 1) return std::nullopt;
    std::vector<FinanceAnalyseData> records;
    if (const auto* data = IpoJsonFields::find(*reply, "data"); data && data->is_array()) {
        records.reserve(data->size());
        for (const auto& item : *data)
            records.push_back(FinanceAnalyseData::fromJson(item));
    }
    return records;
}

}  // namespace kq
