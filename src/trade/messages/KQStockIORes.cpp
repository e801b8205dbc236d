/*
 * Turns a stock movement reply into rows: the envelope is read first, then a table of element
 * names and setters fills each row, and a callback adds the stock name.
 */
#include "trade/messages/KQStockIORes.h"

#include "trade/messages/TradeRowList.h"
#include "trade/messages/TradeRowReader.h"

#include <array>

namespace kq {
namespace {

using StockMoveRows = TradeRowList<KQStockIOOrCashIORowInList>;
using StockMoveRecord = KQStockIOOrCashIORowInList;

// The size is written out, so an added pair needs a larger number to compile, while too large a
// number leaves empty entries at the end.
constexpr std::array<StockMoveRows::Field, 7> kStockMoveRow{{
    {"business_date", &StockMoveRecord::setBusiness_date},
    {"market_code", &StockMoveRecord::setMarket_code},
    {"stock_code", &StockMoveRecord::setStock_code},
    {"stock_io_type", &StockMoveRecord::setStock_io_type},
    {"qty", &StockMoveRecord::setQty},
    {"remark", &StockMoveRecord::setRemark},
    {"trade_date", &StockMoveRecord::setTrade_date},
}};

}  // namespace

void KQStockIORes::parseXmlData(const TradeXmlElement& root) {
    // On false the method returns before m_list is assigned from this reply.
    if (!readEnvelope(root, false)) {
        return;
    }
    m_list =
        StockMoveRows::read(root, kStockMoveRow, [](StockMoveRecord& row, const TradeXmlElement& element) {
            // The name is not in the table because it is derived from the row's element, not
            // copied by one setter.
            row.setStock_name(TradeRowReader::stockName(element));
        });
}

}  // namespace kq
