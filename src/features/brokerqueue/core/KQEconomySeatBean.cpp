/*
 * Works out whether a slot is hidden from its two filter weights, and puts a row back to
 * unfiltered.
 */
#include "features/brokerqueue/core/KQEconomySeatBean.h"

namespace kq {

bool KQEconomySeatBean::hidden(int k) const {
    const Slot& s = slot(k);
    if (s.negative != 0 || s.positive != 0) {
        // Weights of 1 and -1 add up to 0, so that slot shows.
        s.hidden = static_cast<int>(s.positive) + static_cast<int>(s.negative) < 0;
    }
    return s.hidden;
}

void KQEconomySeatBean::hiddenAll(bool hidden) {
    for (int k = 1; k <= kSlots; ++k)
        setHidden(k, hidden);
}

void KQEconomySeatBean::reset() {
    for (int k = 1; k <= kSlots; ++k) {
        setColor(k, std::nullopt);
        setNegative(k, 0);
        setPositive(k, 0);
    }
    hiddenAll(false);
}

}  // namespace kq
