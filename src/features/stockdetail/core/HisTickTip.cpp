#include "features/stockdetail/core/HisTickTip.h"

#include "platform/Bundle.h"

namespace kq {

bool HisTickTip::showTickData(uint64_t count, bool readingBack) {
    const bool showedBefore = m_count > 0;
    // A shorter list is another security or day: taken as a first list, so the count never runs below the
    // mark.
    const bool shorter = count < m_lastReadCount || count < m_count;
    m_count = count;
    if (showedBefore && readingBack && !shorter) {
        if (m_lastReadCount != 0 && count != m_lastReadCount) {
            m_tipShown = true;
        }
        return false;
    }
    scrollNewDataVisiable();
    return true;
}

void HisTickTip::scrollNewDataVisiable() {
    m_lastReadCount = m_count;
    m_tipShown = false;
}

void HisTickTip::didScrollToBottom() {
    if (m_tipShown) {
        scrollNewDataVisiable();
    }
}

void HisTickTip::removeDataSource() {
    m_count = 0;
    m_lastReadCount = 0;
    m_tipShown = false;
}

std::string HisTickTip::tipTitle() const {
    return "\u2193 " + std::to_string(tipCount()) + LocalizedString("笔新成交");
}

}  // namespace kq
