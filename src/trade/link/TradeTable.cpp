#include "trade/link/TradeTable.h"

#include "trade/messages/ResChangePassword.h"
#include "trade/messages/ResLogin.h"
#include "trade/messages/ResLogout.h"
#include "trade/messages/ResVerifycode.h"

#include <algorithm>

namespace kq {
namespace {

template <class T>
std::shared_ptr<BaseRes> make() {
    return std::make_shared<T>();
}

constexpr std::array<TradeTable::SlotRow, kTradeSlotCount> kSlots{{
    {TradeSlot::loginObj, "loginObj", ResLogin::kRoot, &make<ResLogin>},
    {TradeSlot::VerifycodeObj, "VerifycodeObj", ResVerifycode::kRoot, &make<ResVerifycode>},
    {TradeSlot::logoutObj, "logoutObj", ResLogout::kRoot, &make<ResLogout>},
    {TradeSlot::changpasswordObj, "changpasswordObj", ResChangePassword::kRoot, &make<ResChangePassword>},
}};

// The order pushes, the cash push and the holdings push join with their families.
constexpr std::array<TradeTable::PushRow, 2> kPushes{{
    {"today_trade_notify", TradePushParse::None, std::nullopt, "tradeplaceordersucess"},
    {"kickoff", TradePushParse::KickOff, std::nullopt, ""},
}};

}  // namespace

const std::array<TradeTable::SlotRow, kTradeSlotCount>& TradeTable::slots() {
    return kSlots;
}

const TradeTable::SlotRow& TradeTable::slot(TradeSlot slot) {
    return kSlots[static_cast<size_t>(slot)];
}

std::optional<TradeSlot> TradeTable::slotForReplyRoot(std::string_view root) {
    const auto found = std::find_if(kSlots.begin(), kSlots.end(), [&](const SlotRow& row) {
        return row.replyRoot == root;
    });
    return found == kSlots.end() ? std::nullopt : std::optional<TradeSlot>(found->slot);
}

const TradeTable::PushRow* TradeTable::pushRow(std::string_view root) {
    const auto found = std::find_if(kPushes.begin(), kPushes.end(), [&](const PushRow& row) {
        return row.root == root;
    });
    return found == kPushes.end() ? nullptr : &*found;
}

}  // namespace kq
