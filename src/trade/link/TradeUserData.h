#pragma once

#include <array>
#include <memory>

#include "trade/link/TradeTable.h"
#include "trade/messages/BaseRes.h"
#include "trade/messages/ResChangePassword.h"
#include "trade/messages/ResLogin.h"
#include "trade/messages/ResLogout.h"
#include "trade/messages/ResVerifycode.h"

namespace kq {

// A session's reply store: the latest reply of every kind, one live object per slot, made when the store is
// made and never replaced. The dispatcher fills the objects in place under the session's lock; screens read
// them on the main queue. Completions get copies of their own.
class TradeUserData {
public:
    TradeUserData();

    const std::shared_ptr<BaseRes>& slot(TradeSlot slot) const { return m_slots[static_cast<size_t>(slot)]; }
    template <class T>
    std::shared_ptr<T> slotAs(TradeSlot slot) const {
        return std::static_pointer_cast<T>(this->slot(slot));
    }

    std::shared_ptr<ResLogin> loginObj() const { return slotAs<ResLogin>(TradeSlot::loginObj); }
    std::shared_ptr<ResVerifycode> VerifycodeObj() const { return slotAs<ResVerifycode>(TradeSlot::VerifycodeObj); }
    std::shared_ptr<ResLogout> logoutObj() const { return slotAs<ResLogout>(TradeSlot::logoutObj); }
    std::shared_ptr<ResChangePassword> changpasswordObj() const {
        return slotAs<ResChangePassword>(TradeSlot::changpasswordObj);
    }

    // The clean-up after a lost connection: every slot's lists emptied, every other value kept.
    void clearLists();

private:
    std::array<std::shared_ptr<BaseRes>, kTradeSlotCount> m_slots;
};

}  // namespace kq
