/*
 * Fills the slot array through each table row's make; clearLists dereferences every entry, so none
 * may stay null.
 */
#include "trade/link/TradeUserData.h"

namespace kq {

TradeUserData::TradeUserData() {
    for (const auto& row : TradeTable::slotRows()) {
        m_slots[static_cast<size_t>(row.slot)] = row.make();
    }
}

void TradeUserData::clearLists() {
    for (const auto& object : m_slots) {
        object->clearLists();
    }
}

}  // namespace kq
