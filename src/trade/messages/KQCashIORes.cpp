/*
 * Fills the cash movement list from a reply: the envelope is read first, then the rows through a
 * table that pairs an attribute name with a setter of the record.
 */
#include "trade/messages/KQCashIORes.h"

#include "trade/messages/TradeRowList.h"

#include <array>

namespace kq {
namespace {

using CashMoveRows = TradeRowList<KQStockIOOrCashIORowInList>;
using CashMoveRecord = KQStockIOOrCashIORowInList;

constexpr std::array<CashMoveRows::Field, 10> kCashMoveRow{{
    {"business_date", &CashMoveRecord::setBusiness_date},
    {"serial_no", &CashMoveRecord::setSerial_no},
    {"cash_io_type", &CashMoveRecord::setCash_io_type},
    {"occur_balance", &CashMoveRecord::setOccur_balance},
    {"ccy_code", &CashMoveRecord::setCcy_code},
    {"trade_date", &CashMoveRecord::setTrade_date},
    {"cash_io_name", &CashMoveRecord::setCash_io_name},
    {"remark", &CashMoveRecord::setRemark},
    {"position_str", &CashMoveRecord::setPosition_str},
    {"status", &CashMoveRecord::setStatus},
}};

}  // namespace

// A reply with another root keeps the earlier list; a matching one replaces it whole, never
// appending, whatever its result code.
void KQCashIORes::parseXmlData(const TradeXmlElement& root) {
    if (!readEnvelope(root, false)) {
        return;
    }
    m_list = CashMoveRows::read(root, kCashMoveRow);
}

}  // namespace kq
