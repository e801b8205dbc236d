#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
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
    Count
};
inline constexpr size_t kTradeSlotCount = static_cast<size_t>(TradeSlot::Count);

// What the session does with a push document.
enum class TradePushParse {
    None,       // nothing is parsed; only the notification goes out
    Reply,      // the slot's reply parser reads it
    Push,       // the slot's push parser reads it
    KickOff     // the forced log-out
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
    };

    struct PushRow {
        std::string_view root;
        TradePushParse parse;
        std::optional<TradeSlot> slot;
        std::string_view notification;  // posted on the main queue after the push delay; empty: none
    };

    // How an operation treats its request and its slot.
    struct OperationRow {
        std::string_view name;
        TradeSlot slot;
        // The completion gets the time-out and link-lost marks on its copy.
        bool marks;
        // Called while not connected, the session is cleaned up (the completion is never called).
        bool cleansWhenOffline;
    };

    static const std::array<SlotRow, kTradeSlotCount>& slots();
    static const SlotRow& slot(TradeSlot slot);
    // The slot a reply root goes to, in table order; nothing for a root no slot reads.
    static std::optional<TradeSlot> slotForReplyRoot(std::string_view root);
    // Nothing for a push root the session ignores.
    static const PushRow* pushRow(std::string_view root);

    static constexpr OperationRow kTradeGetVerifycode{"tradeGetVerifycode", TradeSlot::VerifycodeObj, false, false};
    static constexpr OperationRow kTradeLogins{"tradeLogins", TradeSlot::loginObj, false, false};
    static constexpr OperationRow kTradelogout{"tradelogout", TradeSlot::logoutObj, false, true};
    static constexpr OperationRow kTradechangPassword{"tradechangPassword", TradeSlot::changpasswordObj, true,
                                                      true};
};

}  // namespace kq
