#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class BaseRes;

// The reply store's slots: one reply object per kind of reply. Each message family adds its slots here,
// with its rows below.
enum class TradeSlot : size_t {
    loginObj,
    VerifycodeObj,
    logoutObj,
    changpasswordObj,
    querycashObj,
    queryFundingcurrencyObj,
    cancleObj,
    modifyorderObj,
    queryMaxBuyObj,
    queryTradeFeeObj,
    queryholdingstockObj,
    placeorderObj,
    querytodayorderObj,
    querytodayorderObjDetail,
    querytodaytradeObj,
    queryhistoryorderObj,
    queryhistorytradeObj,
    currencyRes,
    query_ex,
    AccountInforObj,
    resUnbindDevice,
    eipoQueryListObj,
    eipoDetailListObj,
    eipoPlaceorderObj,
    eipoCancleorderObj,
    eipoModifyOrderObj,
    eipoQueryOrderObj,
    stockIORes,
    cashIORes,
    bankAccountList,
    hisTransfer,
    bankTransfer,
    CashIn,
    CashOut,
    reset_pwd,
    Count
};
inline constexpr size_t kTradeSlotCount = static_cast<size_t>(TradeSlot::Count);

// What the session does with a push document.
enum class TradePushParse {
    None,    // nothing is parsed; only the notification goes out
    Reply,   // the slot's reply parser reads it
    Push,    // the slot's push parser reads it
    KickOff  // the forced log-out
};

// One table for the link: which object fills each slot, which reply roots and pushes reach it, and how each
// operation treats its slot. The rows are kept in one place so that a family is added by adding rows.
class TradeTable {
public:
    struct SlotRow {
        TradeSlot slot;
        std::string_view name;       // the store's name for the slot
        std::string_view replyRoot;  // the reply root routed to it
        std::shared_ptr<BaseRes> (*make)();
        // The slot takes its root only when its object's msgnum is the reply's (the fills of one order).
        bool byMsgnum = false;
    };

    struct PushRow {
        std::string_view root;
        TradePushParse parse;
        std::optional<TradeSlot> slot;
        std::string_view notification;  // posted on the main queue after the push delay; empty: none
        // The notification carries the slot's pushed order as "order".
        bool carriesOrder = false;
    };

    // How an operation treats its request and its slot.
    struct OperationRow {
        std::string_view name;
        TradeSlot slot;
        // The completion gets the time-out and link-lost marks on its copy.
        bool marks;
        // Called while not connected, the session is cleaned up (the completion is never called).
        bool cleansWhenOffline;
        // The request goes out only when its isReqData is set; otherwise the stored reply is returned.
        bool onlyWhenAsked;
    };

    static const std::array<SlotRow, kTradeSlotCount>& slotRows();
    static const SlotRow& slot(TradeSlot slot);
    // The slot a reply root goes to, in table order; nothing for a root no slot reads. A row that takes
    // its root by msgnum is passed over unless `msgnumOf` gives that slot the reply's `msgnum`.
    static std::optional<TradeSlot> slotForReplyRoot(
        std::string_view root, const std::optional<std::string>& msgnum = std::nullopt,
        const std::function<std::optional<std::string>(TradeSlot)>& msgnumOf = {});
    // Nothing for a push root the session ignores.
    static const PushRow* pushRow(std::string_view root);

    static constexpr OperationRow kTradeGetVerifycode{"tradeGetVerifycode", TradeSlot::VerifycodeObj, false,
                                                      false, false};
    static constexpr OperationRow kTradeLogins{"tradeLogins", TradeSlot::loginObj, false, false, false};
    static constexpr OperationRow kTradelogout{"tradelogout", TradeSlot::logoutObj, false, true, false};
    static constexpr OperationRow kTradechangPassword{"tradechangPassword", TradeSlot::changpasswordObj, true,
                                                      true, false};
    static constexpr OperationRow kTradequerycash{"tradequerycash", TradeSlot::querycashObj, false, false,
                                                  true};
    static constexpr OperationRow kTradequerycashRate{"tradequerycashRate",
                                                      TradeSlot::queryFundingcurrencyObj, true, false, false};
    static constexpr OperationRow kTradeModifyOrder{"tradeModifyOrder", TradeSlot::modifyorderObj, true, true,
                                                    false};
    static constexpr OperationRow kTradeMaxBuy{"tradeMaxBuy", TradeSlot::queryMaxBuyObj, false, true, false};
    static constexpr OperationRow kTradeCancelOrder{"tradeCancelOrder", TradeSlot::cancleObj, true, false,
                                                    false};
    static constexpr OperationRow kTradequeryHolding{"tradequeryHolding", TradeSlot::queryholdingstockObj,
                                                     true, true, true};
    static constexpr OperationRow kTradequeryTodayOrder{"tradequeryTodayOrder", TradeSlot::querytodayorderObj,
                                                        false, true, false};
    static constexpr OperationRow kTradequeryTodayOrderDetail{
        "tradequeryTodayOrderDetail", TradeSlot::querytodayorderObjDetail, true, true, false};
    static constexpr OperationRow kTradequeryTodayTrade{"tradequeryTodayTrade", TradeSlot::querytodaytradeObj,
                                                        false, true, false};
    static constexpr OperationRow kTradequeryHistoryOrder{"tradequeryHistoryOrder",
                                                          TradeSlot::queryhistoryorderObj, true, true, false};
    static constexpr OperationRow kTradequeryHistoryTrade{"tradequeryHistoryTrade",
                                                          TradeSlot::queryhistorytradeObj, true, true, false};
    static constexpr OperationRow kTradequeryPlaceOrderFee{"tradequeryPlaceOrderFee",
                                                           TradeSlot::queryTradeFeeObj, true, true, false};
    static constexpr OperationRow kTradequeryPlaceOrder{"tradequeryPlaceOrder", TradeSlot::placeorderObj,
                                                        true, true, false};
    static constexpr OperationRow kReqestCurrency{"reqestCurrency", TradeSlot::currencyRes, false, true,
                                                  false};
    static constexpr OperationRow kRequest_query_ex{"request_query_ex", TradeSlot::query_ex, true, true,
                                                    false};
    // Money, IPOs and sub-accounts.
    static constexpr OperationRow kTradequeryAccountInfor{"tradequeryAccountInfor",
                                                          TradeSlot::AccountInforObj, true, false, false};
    static constexpr OperationRow kTradeUnbindDeviceWithReq{"tradeUnbindDeviceWithReq",
                                                            TradeSlot::resUnbindDevice, false, false, false};
    static constexpr OperationRow kEIPOPlaceOrder{"EIPOPlaceOrder", TradeSlot::eipoPlaceorderObj, false, true,
                                                  false};
    static constexpr OperationRow kEIPOOrderQuery{"EIPOOrderQuery", TradeSlot::eipoQueryOrderObj, false, true,
                                                  false};
    static constexpr OperationRow kEIPOList{"EIPOList", TradeSlot::eipoQueryListObj, false, true, false};
    static constexpr OperationRow kEIPOlistdetail{"EIPOlistdetail", TradeSlot::eipoDetailListObj, true, true,
                                                  false};
    static constexpr OperationRow kEIPOModifyOrder{"EIPOModifyOrder", TradeSlot::eipoModifyOrderObj, false,
                                                   true, false};
    static constexpr OperationRow kEIPOCancelOrder{"EIPOCancelOrder", TradeSlot::eipoCancleorderObj, false,
                                                   true, false};
    static constexpr OperationRow kReqestStockIO{"reqestStockIO", TradeSlot::stockIORes, false, true, false};
    static constexpr OperationRow kReqestCashIO{"reqestCashIO", TradeSlot::cashIORes, false, true, false};
    static constexpr OperationRow kRequestBankList{"requestBankList", TradeSlot::bankAccountList, true, true,
                                                   false};
    static constexpr OperationRow kRequestHisTransfer{"requestHisTransfer", TradeSlot::hisTransfer, true,
                                                      true, false};
    static constexpr OperationRow kRequestBankTransfer{"requestBankTransfer", TradeSlot::bankTransfer, true,
                                                       true, false};
    static constexpr OperationRow kRequestCashIN{"requestCashIN", TradeSlot::CashIn, true, true, false};
    static constexpr OperationRow kRequestCashOut{"requestCashOut", TradeSlot::CashOut, true, true, false};
    static constexpr OperationRow kRequest_reset_pwd{"request_reset_pwd", TradeSlot::reset_pwd, true, true,
                                                     false};
};

}  // namespace kq
