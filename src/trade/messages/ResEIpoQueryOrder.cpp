#include "trade/messages/ResEIpoQueryOrder.h"

#include "trade/messages/TradeRowList.h"
#include "trade/messages/TradeRowReader.h"

#include <array>

namespace kq {
namespace {

using ApplicationRows = TradeRowList<TradeStuctData>;
using ApplicationRecord = TradeStuctData;

constexpr std::array<ApplicationRows::Field, 24> kApplicationRow{{
    {"order_id", &ApplicationRecord::setOrder_id},
    {"market_code", &ApplicationRecord::setMarket_code},
    {"stock_code", &ApplicationRecord::setStock_code},
    {"ccy", &ApplicationRecord::setCcy_code},
    {"apply_time", &ApplicationRecord::setApply_time},
    {"order_qty", &ApplicationRecord::setOrder_qty},
    {"order_price", &ApplicationRecord::setOrder_price},
    {"order_amount", &ApplicationRecord::setOrder_amount},
    {"loan_ratio", &ApplicationRecord::setLoan_ratio},
    {"refund_amt", &ApplicationRecord::setRefund_amt},
    {"loan_amount", &ApplicationRecord::setLoanamount},
    {"ipo_intrate", &ApplicationRecord::setLoaninterest},
    {"loan_fee", &ApplicationRecord::setLoan_fee},
    {"loan_days", &ApplicationRecord::setLoandays},
    {"levy", &ApplicationRecord::setLevy},
    {"trade_fee", &ApplicationRecord::setTradefee},
    {"apply_fee", &ApplicationRecord::setApplyfee},
    {"lot_qty", &ApplicationRecord::setFilled_qty},
    {"status", &ApplicationRecord::setOrder_status},
    {"origin_status", &ApplicationRecord::setOrigin_status},
    {"status_hs", &ApplicationRecord::setStatus_hs},
    {"total_payment", &ApplicationRecord::setTotal_payment},
    {"eiponum", &ApplicationRecord::setEiponum},
    {"apply_type", &ApplicationRecord::setApply_type},
}};

}  // namespace

void ResEIpoQueryOrder::parseXmlData(const TradeXmlElement& root) {
    if (!readEnvelope(root, false)) {
        return;
    }
    m_records =
        ApplicationRows::read(root, kApplicationRow, [](TradeStuctData& record, const TradeXmlElement& row) {
            record.setStock_name(TradeRowReader::stockName(row));
        });
}

}  // namespace kq
