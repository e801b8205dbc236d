/*
 * Parses a "code,yyyymm" value into a record and formats it as a month label; a text that breaks
 * the one-comma rule leaves the default record, for which description gives nullopt.
 */
#include "features/boards/core/KQQiZhiStockCodeDate.h"

#include "features/boards/core/KQQiZhiModel.h"
#include "marketdata/model/records/ReportBase.h"

#include <algorithm>
#include <charconv>

namespace kq {

KQQiZhiStockCodeDate KQQiZhiStockCodeDate::objectWithString(std::string_view text) {
    KQQiZhiStockCodeDate record;
    if (std::count(text.begin(), text.end(), ',') != 1) {
        return record;
    }
    const size_t comma = text.find(',');
    record.m_stockCode = std::string(text.substr(0, comma));
    // The integer value of the month text: leading digits, 0 when there are none.
    const std::string_view month = text.substr(comma + 1);
    const size_t start = month.find_first_not_of(" \t");
    if (start != std::string_view::npos) {
        int32_t value = 0;
        const char* first = month.data() + start;
        const char* last = month.data() + month.size();
        // from_chars accepts neither leading blanks nor a plus sign, so both are passed over by
        // hand.
        if (*first == '+') ++first;
        // "202403x" gives 202403; a number too large for int32 leaves 0.
        if (std::from_chars(first, last, value).ec == std::errc()) record.m_date = value;
    }
    return record;
}

std::optional<std::string> KQQiZhiStockCodeDate::description(uint64_t lang) const {
    if (m_stockCode.empty()) {
        return std::nullopt;
    }
    // 202403 gives index 2, March; 202400 and a date of 0 give -1, which getMonth refuses.
    const auto month = KQQiZhiModel::getMonth(m_date % 100 - 1, lang);
    if (!month) {
        return std::nullopt;
    }
    return *month + "(" + ReportBase::getRemovePrefixStockCode(m_stockCode) + ")";
}

}  // namespace kq
