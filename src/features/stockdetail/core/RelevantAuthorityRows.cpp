/*
 * Holds the rows of the related-codes table and the range of them being refreshed.
 * preloadDaraArray() fills the rows with codes only, makeRequestRange() stores the range,
 * getArrayWithRange() turns it into codes to ask for, and showData() writes the answers back into
 * the stored range. The range must therefore be made before data is shown. The text functions
 * format one row and keep no state.
 */
#include "features/stockdetail/core/RelevantAuthorityRows.h"

#include "foundation/Preferences.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/IndicatorsWarrantTerms.h"
#include "marketdata/reference/CGroupFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kq {

std::optional<std::vector<std::string>> RelevantAuthorityRows::relatedCodesOf(const MarketDataPort* port,
                                                                              const std::string& code,
                                                                              int32_t type) {
    if (!port || (type != kTypeWarrant && type != kTypeBullBear)) {
        return std::nullopt;
    }
    // The code is resolved to its underlying first, since the group file is searched by
    // underlying; the flag picks CBBCs over warrants.
    const auto underlying = IndicatorsWarrantTerms::getCorrStockCodeWithItemCode(*port, code);
    const auto group = port->groupFile();
    if (!underlying || !group) {
        return std::nullopt;
    }
    return group->corrStockOfCode(*underlying, type == kTypeBullBear);
}

std::optional<std::string_view> RelevantAuthorityRows::titleKeyOf(int32_t type) {
    if (type == kTypeWarrant) {
        return "相关权证";
    }
    if (type == kTypeBullBear) {
        return "相关牛熊证";
    }
    return std::nullopt;
}

void RelevantAuthorityRows::preloadDaraArray(const std::vector<std::string>& codes) {
    m_rows.clear();
    m_rows.reserve(codes.size());
    for (const auto& code : codes) {
        m_rows.push_back(RelevantAuthorityCardModel{code});
    }
}

RelevantAuthorityRows::Range RelevantAuthorityRows::makeRequestRange(uint64_t visibleLocation,
                                                                     uint64_t visibleLength) {
    // With 8 rows and nothing visible, {0, 0} becomes {0, 15} and is then cut to {0, 8}. Only the
    // length is capped, against the total row count, so a range starting further down can still
    // reach past the end; getArrayWithRange() and showData() check for that.
    Range range{visibleLocation == kNotFound ? 0 : visibleLocation, visibleLength};
    if (range.location == 0 && range.length == 0) {
        range.length = kUnlaidLength;
    }
    range.length = std::min<uint64_t>(range.length, m_rows.size());
    m_range = range;
    return range;
}

std::optional<std::vector<std::string>> RelevantAuthorityRows::getArrayWithRange(const Range& range) const {
    // Testing the location first keeps the unsigned subtraction from wrapping, and subtracting
    // avoids a sum of location and length that could overflow.
    if (m_rows.size() < range.location || m_rows.size() - range.location < range.length) {
        return std::nullopt;
    }
    std::vector<std::string> codes;
    codes.reserve(range.length);
    for (uint64_t i = range.location; i < range.location + range.length; ++i) {
        codes.push_back(m_rows[i].stockCode);
    }
    return codes;
}

void RelevantAuthorityRows::showData(const std::vector<RelevantAuthorityCardModel>& models) {
    if (m_range.location == kNotFound || m_rows.size() < m_range.location ||
        m_rows.size() - m_range.location < m_range.length) {
        return;
    }
    const auto first = m_rows.begin() + static_cast<std::ptrdiff_t>(m_range.location);
    const auto last = first + static_cast<std::ptrdiff_t>(m_range.length);
    // Equal counts are taken row for row: whole models are copied, codes included, so their order
    // decides which row shows which code.
    if (models.size() == m_range.length) {
        std::copy(models.begin(), models.end(), first);
        return;
    }
    // A reply to an earlier range or another screen's request: refresh the rows of its codes only, so
    // every row keeps its own code.
    for (const auto& model : models) {
        const auto row = std::find_if(first, last, [&](const auto& r) { return r.isEqualTo(model); });
        if (row != last) {
            *row = model;
        }
    }
}

std::string RelevantAuthorityRows::codeText(const RelevantAuthorityCardModel& row) {
    return ReportBase::getRemovePrefixStockCode(row.stockCode);
}

std::string RelevantAuthorityRows::changeText(const RelevantAuthorityCardModel& row) {
    if (row.stockZhangFu == RelevantAuthorityCardModel::kNoValue) {
        return {};
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.02f%%", static_cast<double>(row.stockZhangFu));
    return text;
}

std::string_view RelevantAuthorityRows::changeColorKey(const RelevantAuthorityCardModel& row) {
    // Parsing the rounded text keeps colour and number in step: 0.004 shows as "0.00%", strtof
    // stops at the percent sign, and the key is that of 0. An empty text also parses as 0.
    return Preferences::colorKeyFromFloat(std::strtof(changeText(row).c_str(), nullptr));
}

std::string RelevantAuthorityRows::turnoverText(const RelevantAuthorityCardModel& row) {
    // The change stands for both values here: its marker blanks the turnover too.
    if (row.stockZhangFu == RelevantAuthorityCardModel::kNoValue) {
        return {};
    }
    return ReportBase::ZXG_alloc_bigFloatPrecision_2(row.stockChengJiaoE);
}

}  // namespace kq
