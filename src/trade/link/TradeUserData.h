/*
 * Holds one shared object per kind of reply in an array indexed by TradeSlot, and hands each out
 * under its concrete type. The constructor fills the array from the rows of TradeTable; from then
 * on the pointers stay put while the contents change with new replies. The named accessors all go
 * through slotAs and slot, so they reach the same live objects rather than snapshots. The store
 * takes no lock itself, so whoever fills or reads an object has to keep to the threading rule
 * stated at the class.
 */
#pragma once

#include <array>
#include <memory>

#include "trade/link/TradeMoneySlots.h"
#include "trade/link/TradeTable.h"
#include "trade/messages/BaseRes.h"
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

namespace kq {

// A session's reply store: the latest reply of every kind, one live object per slot, made when the store is
// made and never replaced. The dispatcher fills the objects in place under the session's lock; screens read
// them on the main queue. Completions get copies of their own.
class TradeUserData {
public:
    TradeUserData();

    // The enumerator's value is the array index and isn't checked: loginObj is 0, VerifycodeObj is
    // 1, and Count lies one past the end, so it must not be passed. The reference is to the
    // store's own pointer and is valid only as long as the store.
    const std::shared_ptr<BaseRes>& slot(TradeSlot slot) const { return m_slots[static_cast<size_t>(slot)]; }
    // The cast is static and unchecked, so T has to be the class that the slot's make creates, or
    // a base of it. The returned pointer shares ownership, which keeps the object alive after the
    // store is gone, but a later reply still writes into that same object.
    template <class T>
    std::shared_ptr<T> slotAs(TradeSlot slot) const {
        return std::static_pointer_cast<T>(this->slot(slot));
    }

    // The typed accessors from here on pair one slot with one reply class. When a row in
    // TradeTable gets another class, its accessor has to change with it, as nothing ties the two
    // together at compile time.
    std::shared_ptr<ResLogin> loginObj() const { return slotAs<ResLogin>(TradeSlot::loginObj); }
    std::shared_ptr<ResVerifycode> VerifycodeObj() const { return slotAs<ResVerifycode>(TradeSlot::VerifycodeObj); }
    std::shared_ptr<ResLogout> logoutObj() const { return slotAs<ResLogout>(TradeSlot::logoutObj); }
    std::shared_ptr<ResChangePassword> changpasswordObj() const {
        return slotAs<ResChangePassword>(TradeSlot::changpasswordObj);
    }
    // With tradequerycash, a request whose isReqData is unset is answered from this stored object
    // instead of going out, so the contents stay in use long after the reply that filled them.
    std::shared_ptr<ResQueryCash> querycashObj() const {
        return slotAs<ResQueryCash>(TradeSlot::querycashObj);
    }
    std::shared_ptr<ResQueryFundingcurrency> queryFundingcurrencyObj() const {
        return slotAs<ResQueryFundingcurrency>(TradeSlot::queryFundingcurrencyObj);
    }
    std::shared_ptr<ResCancelOrder> cancleObj() const { return slotAs<ResCancelOrder>(TradeSlot::cancleObj); }
    std::shared_ptr<ResModifyOrder> modifyorderObj() const {
        return slotAs<ResModifyOrder>(TradeSlot::modifyorderObj);
    }
    std::shared_ptr<ResMaxBuy> queryMaxBuyObj() const { return slotAs<ResMaxBuy>(TradeSlot::queryMaxBuyObj); }
    std::shared_ptr<ResQueryTradeFee> queryTradeFeeObj() const {
        return slotAs<ResQueryTradeFee>(TradeSlot::queryTradeFeeObj);
    }
    std::shared_ptr<ResQueryHoldingStock> queryholdingstockObj() const {
        return slotAs<ResQueryHoldingStock>(TradeSlot::queryholdingstockObj);
    }
    std::shared_ptr<ResPlaceOrder> placeorderObj() const {
        return slotAs<ResPlaceOrder>(TradeSlot::placeorderObj);
    }
    std::shared_ptr<ResQueryTodayOrder> querytodayorderObj() const {
        return slotAs<ResQueryTodayOrder>(TradeSlot::querytodayorderObj);
    }
    // Has the class of a trade reply, not of an order reply. It is a separate object from
    // querytodaytradeObj, so filling one leaves the other's contents alone.
    std::shared_ptr<ResQueryTodayTrade> querytodayorderObjDetail() const {
        return slotAs<ResQueryTodayTrade>(TradeSlot::querytodayorderObjDetail);
    }
    std::shared_ptr<ResQueryTodayTrade> querytodaytradeObj() const {
        return slotAs<ResQueryTodayTrade>(TradeSlot::querytodaytradeObj);
    }
    std::shared_ptr<ResQueryHistoryOrder> queryhistoryorderObj() const {
        return slotAs<ResQueryHistoryOrder>(TradeSlot::queryhistoryorderObj);
    }
    std::shared_ptr<ResQueryHistoryTrade> queryhistorytradeObj() const {
        return slotAs<ResQueryHistoryTrade>(TradeSlot::queryhistorytradeObj);
    }
    std::shared_ptr<KQCurrencyRes> currencyRes() const {
        return slotAs<KQCurrencyRes>(TradeSlot::currencyRes);
    }
    std::shared_ptr<KQ_query_ex_Res> query_ex() const { return slotAs<KQ_query_ex_Res>(TradeSlot::query_ex); }
    // Money, IPOs and sub-accounts.
    std::shared_ptr<ResQueryAccountInfor> AccountInforObj() const {
        return slotAs<ResQueryAccountInfor>(TradeSlot::AccountInforObj);
    }
    std::shared_ptr<KQUnbindDeviceRes> resUnbindDevice() const {
        return slotAs<KQUnbindDeviceRes>(TradeSlot::resUnbindDevice);
    }
    std::shared_ptr<ResEIPOQueryList> eipoQueryListObj() const {
        return slotAs<ResEIPOQueryList>(TradeSlot::eipoQueryListObj);
    }
    std::shared_ptr<ResEIpoDetailList> eipoDetailListObj() const {
        return slotAs<ResEIpoDetailList>(TradeSlot::eipoDetailListObj);
    }
    std::shared_ptr<ResEIpoPlaceorder> eipoPlaceorderObj() const {
        return slotAs<ResEIpoPlaceorder>(TradeSlot::eipoPlaceorderObj);
    }
    std::shared_ptr<ResEIpoCancleorder> eipoCancleorderObj() const {
        return slotAs<ResEIpoCancleorder>(TradeSlot::eipoCancleorderObj);
    }
    std::shared_ptr<ResEIpoModifyOrder> eipoModifyOrderObj() const {
        return slotAs<ResEIpoModifyOrder>(TradeSlot::eipoModifyOrderObj);
    }
    std::shared_ptr<ResEIpoQueryOrder> eipoQueryOrderObj() const {
        return slotAs<ResEIpoQueryOrder>(TradeSlot::eipoQueryOrderObj);
    }
    std::shared_ptr<KQStockIORes> stockIORes() const { return slotAs<KQStockIORes>(TradeSlot::stockIORes); }
    std::shared_ptr<KQCashIORes> cashIORes() const { return slotAs<KQCashIORes>(TradeSlot::cashIORes); }
    std::shared_ptr<KQQueryBankAccountRes> bankAccountList() const {
        return slotAs<KQQueryBankAccountRes>(TradeSlot::bankAccountList);
    }
    std::shared_ptr<KQQueryHisTransferRes> hisTransfer() const {
        return slotAs<KQQueryHisTransferRes>(TradeSlot::hisTransfer);
    }
    std::shared_ptr<KQBankTransferRes> bankTransfer() const {
        return slotAs<KQBankTransferRes>(TradeSlot::bankTransfer);
    }
    std::shared_ptr<KQQueryCashInRes> CashIn() const { return slotAs<KQQueryCashInRes>(TradeSlot::CashIn); }
    std::shared_ptr<KQQueryCashOutRes> CashOut() const {
        return slotAs<KQQueryCashOutRes>(TradeSlot::CashOut);
    }
    std::shared_ptr<KQ_reset_pwd_Res> reset_pwd() const {
        return slotAs<KQ_reset_pwd_Res>(TradeSlot::reset_pwd);
    }

    // The clean-up after a lost connection: every slot's lists emptied, every other value kept.
    void clearLists();

private:
    // Sized by TradeSlot::Count, so a new enumerator placed before Count widens the array by
    // itself. It also needs its row in TradeTable, since the constructor fills only the slots that
    // the rows name.
    std::array<std::shared_ptr<BaseRes>, kTradeSlotCount> m_slots;
};

}  // namespace kq
