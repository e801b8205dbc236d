#include "foundation/PortfolioSetting.h"

#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

namespace kq {

void PortfolioSetting::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeInt32(m_sortID, kSortIDKey);
}

bool PortfolioSetting::initWithCoder(const KeyedUnarchiver& coder) {
    // An archive without the key reads 0: the user's own order.
    m_sortID = static_cast<int16_t>(coder.decodeInt32(kSortIDKey));
    return true;
}

}  // namespace kq
