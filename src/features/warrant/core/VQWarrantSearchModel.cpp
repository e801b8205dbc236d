/*
 * Builds an underlying's one-line label from two optional parts, stripping the market prefix only
 * once a code is known to exist.
 */
#include "features/warrant/core/VQWarrantSearchModel.h"

#include "marketdata/model/records/ReportBase.h"

namespace kq {

std::optional<std::string> VQWarrantSearchModel::description() const {
    if (!m_stockCode) {
        return m_stockName;
    }
    const std::string code = ReportBase::getRemovePrefixStockCode(*m_stockCode);
    return m_stockName ? code + "  " + *m_stockName : code;
}

}  // namespace kq
