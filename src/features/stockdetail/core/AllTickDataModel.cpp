/*
 * Builds the display texts of one row from parallel columns, with the time column alone deciding
 * whether the row exists. Each other column is checked for its own length and falls back to a
 * blank or 0.
 */
#include "features/stockdetail/core/AllTickDataModel.h"

#include "marketdata/model/records/ReportBase.h"

#include <cstdlib>

namespace kq {

std::optional<AllTickDataModel::Row> AllTickDataModel::rowOf(const AllTickDataModel* model,
                                                             const std::string& indexText,
                                                             const std::string& stockCode) {
    if (!model) {
        return std::nullopt;
    }
    // As a text's integer value reads: leading digits, 0 when there are none.
    const long long index = std::strtoll(indexText.c_str(), nullptr, 10);
    // "12abc" reads as 12 and is looked up; "-1" is refused here, as is a number too large, which
    // strtoll caps at its maximum.
    if (index < 0 || index >= static_cast<long long>(model->m_timeArray.size())) {
        return std::nullopt;
    }
    const auto i = static_cast<size_t>(index);
    Row row;
    row.time = model->m_timeArray[i];
    // A type of 0 means no character; appending it would put a NUL into the text.
    if (i < model->m_typeArray.size() && model->m_typeArray[i] != 0) {
        row.time += model->m_typeArray[i];
    }
    row.priceValue = i < model->m_priceArray.size() ? model->m_priceArray[i] : 0.0f;
    row.price = row.priceValue != 0 ? ReportBase::formatPrice(row.priceValue, stockCode) : std::string();
    row.volume = i < model->m_volumeArray.size() ? model->m_volumeArray[i] : std::string();
    row.turnover = i < model->m_EArray.size() ? model->m_EArray[i] : std::string();
    row.preClosePrice = model->m_preClosePrice;
    return row;
}

}  // namespace kq
