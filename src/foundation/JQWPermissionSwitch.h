#pragma once

#include <nlohmann/json.hpp>

namespace kq {

// The feature switches of a broker's trade configuration ("Permission"), each named as its key; every one
// is off unless the document turns it on.
#define KQ_JQW_PERMISSION_FLAGS(X) \
    X(offline)                     \
    X(canModifyOrderInMarketUS)    \
    X(canModifyOrderInMarketSGT)   \
    X(canModifyOrderInMarketHGT)   \
    X(shouldQueryAEaccount)        \
    X(shouldQueryCashRate)         \
    X(showRefeshButton)            \
    X(showStockAndCashIO)          \
    X(showStockItem)               \
    X(showCashIOItem)              \
    X(showCurrency)                \
    X(showBankTransfer)            \
    X(showCashIO)                  \
    X(closeTradePw)                \
    X(showOrderDetail)             \
    X(showTotalFees)               \
    X(showDetailFees)              \
    X(HideTodayOrder)              \
    X(HideTodayTrade)              \
    X(HideHistoryOrder)            \
    X(HideHistoryTrade)            \
    X(needPasswordInOrder)         \
    X(closeLv2Store)               \
    X(closeAnpanLimit)             \
    X(showNotice)                  \
    X(ownTradePassWord)

class JQWPermissionSwitch {
public:
    JQWPermissionSwitch() = default;
    // Reads the members of the same names; other members and values that are no flag are ignored.
    explicit JQWPermissionSwitch(const nlohmann::json& dic);

#define KQ_JQW_PERMISSION_ACCESSORS(name)           \
    bool name() const { return m_##name; }          \
    void set_##name(bool value) { m_##name = value; }
    KQ_JQW_PERMISSION_FLAGS(KQ_JQW_PERMISSION_ACCESSORS)
#undef KQ_JQW_PERMISSION_ACCESSORS

    // Each flag's key and member, in declaration order, for whoever needs to walk all of them.
    struct Flag {
        const char* key;
        bool JQWPermissionSwitch::*member;
    };
    static const Flag kFlags[];
    static const size_t kFlagCount;

private:
#define KQ_JQW_PERMISSION_MEMBER(name) bool m_##name = false;
    KQ_JQW_PERMISSION_FLAGS(KQ_JQW_PERMISSION_MEMBER)
#undef KQ_JQW_PERMISSION_MEMBER
};

}  // namespace kq
