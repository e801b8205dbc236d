#include "features/trade/ui/TradeWindowParts.h"

#include <array>

namespace kq {

namespace {
constexpr size_t kSlotCount = static_cast<size_t>(TradeWindowSlot::LockView) + 1;

std::array<TradeWindowPartMaker, kSlotCount>& makers() {
    static std::array<TradeWindowPartMaker, kSlotCount> all;
    return all;
}
}  // namespace

void installTradeWindowPart(TradeWindowSlot slot, TradeWindowPartMaker maker) {
    makers()[static_cast<size_t>(slot)] = std::move(maker);
}

QWidget* makeTradeWindowPart(TradeWindowSlot slot, QWidget* parent, TradeWindowSelection& selection) {
    const auto& maker = makers()[static_cast<size_t>(slot)];
    return maker ? maker(parent, selection) : nullptr;
}

}  // namespace kq
