/*
 * Ties message roots to the slots they fill and to the functions that create the objects for those
 * slots. A reply is looked up by root, and also by message number where two slots share a root; a
 * push has its own table, searched by root alone. Both tables are constant, so looking up a row
 * needs no lock, and the references and pointers handed out stay valid for the whole run.
 */
#include "trade/link/TradeTable.h"

#include "trade/link/TradeMoneySlots.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/KQCurrencyRes.h"
#include "trade/messages/KQ_query_ex_Res.h"
#include "trade/messages/ResCancelOrder.h"
#include "trade/messages/ResChangePassword.h"
#include "trade/messages/ResLogin.h"
#include "trade/messages/ResLogout.h"
#include "trade/messages/ResMaxBuy.h"
#include "trade/messages/ResModifyOrder.h"
#include "trade/messages/ResPlaceOrder.h"
#include "trade/messages/ResQueryCash.h"
#include "trade/messages/ResQueryFundingcurrency.h"
#include "trade/messages/ResQueryHistoryOrder.h"
#include "trade/messages/ResQueryHistoryTrade.h"
#include "trade/messages/ResQueryHoldingStock.h"
#include "trade/messages/ResQueryTodayOrder.h"
#include "trade/messages/ResQueryTodayTrade.h"
#include "trade/messages/ResQueryTradeFee.h"
#include "trade/messages/ResVerifycode.h"

#include <algorithm>

namespace kq {
namespace {

// Gives each reply class a plain function of one common type, so that a constant table can hold
// its address. The class must derive from BaseRes for the pointer to convert.
template <class T>
std::shared_ptr<BaseRes> make() {
    return std::make_shared<T>();
}

// Row order matters twice. slot() uses the enumerator's value as index, so each row must stand at
// the position of its own TradeSlot. And querytodayorderObjDetail has the same root as
// querytodaytradeObj and must come before it: the search takes the first match, and the plain row
// would otherwise take the detail replies too. The trailing true makes the detail row match by
// message number as well. A row too many does not compile, but a missing one does, so add the
// enumerator and its row together.
constexpr std::array<TradeTable::SlotRow, kTradeSlotCount> kSlots{{
    {TradeSlot::loginObj, "loginObj", ResLogin::kRoot, &make<ResLogin>},
    {TradeSlot::VerifycodeObj, "VerifycodeObj", ResVerifycode::kRoot, &make<ResVerifycode>},
    {TradeSlot::logoutObj, "logoutObj", ResLogout::kRoot, &make<ResLogout>},
    {TradeSlot::changpasswordObj, "changpasswordObj", ResChangePassword::kRoot, &make<ResChangePassword>},
    {TradeSlot::querycashObj, "querycashObj", ResQueryCash::kRoot, &make<ResQueryCash>},
    {TradeSlot::queryFundingcurrencyObj, "queryFundingcurrencyObj", ResQueryFundingcurrency::kRoot,
     &make<ResQueryFundingcurrency>},
    {TradeSlot::cancleObj, "cancleObj", ResCancelOrder::kRoot, &make<ResCancelOrder>},
    {TradeSlot::modifyorderObj, "modifyorderObj", ResModifyOrder::kRoot, &make<ResModifyOrder>},
    {TradeSlot::queryMaxBuyObj, "queryMaxBuyObj", ResMaxBuy::kRoot, &make<ResMaxBuy>},
    {TradeSlot::queryTradeFeeObj, "queryTradeFeeObj", ResQueryTradeFee::kRoot, &make<ResQueryTradeFee>},
    {TradeSlot::queryholdingstockObj, "queryholdingstockObj", ResQueryHoldingStock::kRoot,
     &make<ResQueryHoldingStock>},
    {TradeSlot::placeorderObj, "placeorderObj", ResPlaceOrder::kRoot, &make<ResPlaceOrder>},
    {TradeSlot::querytodayorderObj, "querytodayorderObj", ResQueryTodayOrder::kRoot,
     &make<ResQueryTodayOrder>},
    {TradeSlot::querytodayorderObjDetail, "querytodayorderObjDetail", ResQueryTodayTrade::kRoot,
     &make<ResQueryTodayTrade>, true},
    {TradeSlot::querytodaytradeObj, "querytodaytradeObj", ResQueryTodayTrade::kRoot,
     &make<ResQueryTodayTrade>},
    {TradeSlot::queryhistoryorderObj, "queryhistoryorderObj", ResQueryHistoryOrder::kRoot,
     &make<ResQueryHistoryOrder>},
    {TradeSlot::queryhistorytradeObj, "queryhistorytradeObj", ResQueryHistoryTrade::kRoot,
     &make<ResQueryHistoryTrade>},
    {TradeSlot::currencyRes, "currencyRes", KQCurrencyRes::kRoot, &make<KQCurrencyRes>},
    {TradeSlot::query_ex, "query_ex", KQ_query_ex_Res::kRoot, &make<KQ_query_ex_Res>},
    {TradeSlot::AccountInforObj, "AccountInforObj", ResQueryAccountInfor::kRoot, &make<ResQueryAccountInfor>},
    {TradeSlot::resUnbindDevice, "resUnbindDevice", KQUnbindDeviceRes::kRoot, &make<KQUnbindDeviceRes>},
    {TradeSlot::eipoQueryListObj, "eipoQueryListObj", ResEIPOQueryList::kRoot, &make<ResEIPOQueryList>},
    {TradeSlot::eipoDetailListObj, "eipoDetailListObj", ResEIpoDetailList::kRoot, &make<ResEIpoDetailList>},
    {TradeSlot::eipoPlaceorderObj, "eipoPlaceorderObj", ResEIpoPlaceorder::kRoot, &make<ResEIpoPlaceorder>},
    {TradeSlot::eipoCancleorderObj, "eipoCancleorderObj", ResEIpoCancleorder::kRoot,
     &make<ResEIpoCancleorder>},
    {TradeSlot::eipoModifyOrderObj, "eipoModifyOrderObj", ResEIpoModifyOrder::kRoot,
     &make<ResEIpoModifyOrder>},
    {TradeSlot::eipoQueryOrderObj, "eipoQueryOrderObj", ResEIpoQueryOrder::kRoot, &make<ResEIpoQueryOrder>},
    {TradeSlot::stockIORes, "stockIORes", KQStockIORes::kRoot, &make<KQStockIORes>},
    {TradeSlot::cashIORes, "cashIORes", KQCashIORes::kRoot, &make<KQCashIORes>},
    {TradeSlot::bankAccountList, "bankAccountList", KQQueryBankAccountRes::kRoot,
     &make<KQQueryBankAccountRes>},
    {TradeSlot::hisTransfer, "hisTransfer", KQQueryHisTransferRes::kRoot, &make<KQQueryHisTransferRes>},
    {TradeSlot::bankTransfer, "bankTransfer", KQBankTransferRes::kRoot, &make<KQBankTransferRes>},
    {TradeSlot::CashIn, "CashIn", KQQueryCashInRes::kRoot, &make<KQQueryCashInRes>},
    {TradeSlot::CashOut, "CashOut", KQQueryCashOutRes::kRoot, &make<KQQueryCashOutRes>},
    {TradeSlot::reset_pwd, "reset_pwd", KQ_reset_pwd_Res::kRoot, &make<KQ_reset_pwd_Res>},
}};

// Messages the broker sends unasked. Rows with nullopt name no slot to fill. The holdings row uses
// the same root as the holdings reply in kSlots, so that root is found by both lookups and does
// not by itself tell a push from a reply.
constexpr std::array<TradeTable::PushRow, 5> kPushes{{
    {ResQueryTodayOrder::kPushRoot, TradePushParse::Push, TradeSlot::querytodayorderObj,
     TradeProxy::kNotificationPushTodayOrder, true},
    {"today_trade_notify", TradePushParse::None, std::nullopt, TradeProxy::kNotificationPlaceOrderSuccess},
    {ResQueryCash::kPushRoot, TradePushParse::Reply, TradeSlot::querycashObj,
     TradeProxy::kNotificationPushCash},
    {ResQueryHoldingStock::kRoot, TradePushParse::Reply, TradeSlot::queryholdingstockObj,
     TradeProxy::kNotificationHoldChange},
    {"kickoff", TradePushParse::KickOff, std::nullopt, ""},
}};

}  // namespace

const std::array<TradeTable::SlotRow, kTradeSlotCount>& TradeTable::slotRows() {
    return kSlots;
}

// Plain indexing with no range check: the argument must be a real enumerator, not a count or a
// cast number.
const TradeTable::SlotRow& TradeTable::slot(TradeSlot slot) {
    return kSlots[static_cast<size_t>(slot)];
}

// Finds the slot a reply belongs to, or nullopt if no row fits. The caller supplies msgnumOf to
// read the number a slot is waiting for, which keeps this table free of the slots' state and
// locks.
std::optional<TradeSlot> TradeTable::slotForReplyRoot(
    std::string_view root, const std::optional<std::string>& msgnum,
    const std::function<std::optional<std::string>(TradeSlot)>& msgnumOf) {
    const auto found = std::find_if(kSlots.begin(), kSlots.end(), [&](const SlotRow& row) {
        if (row.replyRoot != root) {
            return false;
        }
        // A row matched by number needs both a number in the reply and a way to read the slot's.
        // Testing msgnum first keeps a reply without a number from matching a slot that has none
        // either, since two empty optionals compare equal. With "41" waiting in the detail slot, a
        // today's trades reply with "42" or no number fails here and goes on to the
        // querytodaytradeObj row.
        return !row.byMsgnum || (msgnum && msgnumOf && msgnumOf(row.slot) == msgnum);
    });
    return found == kSlots.end() ? std::nullopt : std::optional<TradeSlot>(found->slot);
}

// Null means the root is not a known push, so the caller must test the result before using it. The
// pointer leads into the constant table and must not be freed.
const TradeTable::PushRow* TradeTable::pushRow(std::string_view root) {
    const auto found =
        std::find_if(kPushes.begin(), kPushes.end(), [&](const PushRow& row) { return row.root == root; });
    return found == kPushes.end() ? nullptr : &*found;
}

}  // namespace kq
