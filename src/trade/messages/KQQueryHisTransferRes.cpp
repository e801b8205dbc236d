/*
 * Reads the transfer history from a reply, first the envelope with its result code as text, then
 * the rows through the attribute table.
 */
#include "trade/messages/KQQueryHisTransferRes.h"

#include "trade/messages/TradeRowList.h"

#include <array>

namespace kq {
namespace {

using TransferRows = TradeRowList<KQHistoryTransfer>;
using TransferRecord = KQHistoryTransfer;

// Attribute and setter carry the same name except in the "init_date" row, which fills
// initialize_date; renaming that attribute to match the field would leave the field unset.
constexpr std::array<TransferRows::Field, 19> kTransferRow{{
    {"transfer_date", &TransferRecord::setTransfer_date},
    {"transfer_time", &TransferRecord::setTransfer_time},
    {"transfer_type", &TransferRecord::setTransfer_type},
    {"bank_name", &TransferRecord::setBank_name},
    {"bank_id", &TransferRecord::setBank_id},
    {"bank_user_id", &TransferRecord::setBank_user_id},
    {"ccy", &TransferRecord::setCcy},
    {"amount", &TransferRecord::setAmount},
    {"remark", &TransferRecord::setRemark},
    {"trade_method", &TransferRecord::setTrade_method},
    {"client_id", &TransferRecord::setClient_id},
    {"fund_account", &TransferRecord::setFund_account},
    {"init_date", &TransferRecord::setInitialize_date},
    {"curr_time", &TransferRecord::setCurr_time},
    {"business_type", &TransferRecord::setBusiness_type},
    {"occur_balance", &TransferRecord::setOccur_balance},
    {"fee_money_type", &TransferRecord::setFee_money_type},
    {"fee_amount", &TransferRecord::setFee_amount},
    {"proc_inst_id", &TransferRecord::setProc_inst_id},
}};

}  // namespace

void KQQueryHisTransferRes::parseXmlData(const TradeXmlElement& root) {
    // True keeps the code as received in strresult, because the number alone can lose it: "12A"
    // becomes 12 in result, and "A12" becomes 0, the same as a missing code.
    if (!readEnvelope(root, true)) {
        return;
    }
    m_list = TransferRows::read(root, kTransferRow);
}

}  // namespace kq
