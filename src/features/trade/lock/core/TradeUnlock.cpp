#include "features/trade/lock/core/TradeUnlock.h"

#include "foundation/UserTradeAccountInfor.h"
#include "platform/Crypto.h"

namespace kq {

TradeUnlockOutcome unlockTrade(std::string_view typed, UserTradeAccountInfor* record) {
    if (typed.empty()) return TradeUnlockOutcome::EmptyPassword;
    if (!record || !record->isTradeLock()) return TradeUnlockOutcome::NotLocked;
    if (!record->Loginpassword() || !Crypto::constantTimeEquals(typed, *record->Loginpassword())) {
        return TradeUnlockOutcome::WrongPassword;
    }
    record->setBTradeLock(false);
    return TradeUnlockOutcome::Unlocked;
}

std::array<ContactPair, 4> lockContactPairs(const std::optional<std::vector<std::string>>& list) {
    std::array<ContactPair, 4> pairs;
    if (!list) return pairs;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (list->size() > 2 * i + 1) pairs[i] = std::make_pair((*list)[2 * i], (*list)[2 * i + 1]);
    }
    return pairs;
}

}  // namespace kq
