/*
 * Reads and changes the indicator choice of one group of chart tabs directly in the settings
 * object, so nothing is cached here. The click methods read the stored value through overlay() or
 * subCharts(), decide, and write back through the private setters. Getters and setters switch on
 * the same group, so a new group needs a case in all four switches.
 */
#include "features/chart/core/KlineIndicatorChoice.h"

#include "features/chart/core/KQKlineBaseJSZB.h"
#include "foundation/KlineSetting.h"

#include <bit>

namespace kq {

// A tag that is neither time-sharing nor ticks falls to Bars, the adjustment button's tag
// included.
KlineIndicatorChoice::Group KlineIndicatorChoice::groupOfTab(int tab) {
    if (tab == kTabTimeSharing) {
        return Group::TimeSharing;
    }
    return tab == kTabTicks ? Group::Ticks : Group::Bars;
}

int64_t KlineIndicatorChoice::defaultOverlay(Group group) {
    return group == Group::Bars ? KQKlineBaseJSZB::kOverlaySMA : KlineSetting::kNoOverlay;
}

int64_t KlineIndicatorChoice::overlay() const {
    switch (m_group) {
    case Group::TimeSharing:
        return m_setting.fsZBType();
    case Group::Ticks:
        return m_setting.tickZBType();
    case Group::Bars:
        break;
    }
    return m_setting.klineZBType();
}

int64_t KlineIndicatorChoice::subCharts() const {
    switch (m_group) {
    case Group::TimeSharing:
        return m_setting.fsJSZBType();
    case Group::Ticks:
        return m_setting.tickJSZBType();
    case Group::Bars:
        break;
    }
    return m_setting.klineJSZBType();
}

void KlineIndicatorChoice::setOverlay(int64_t value) {
    switch (m_group) {
    case Group::TimeSharing:
        m_setting.setFsZBType(value);
        return;
    case Group::Ticks:
        m_setting.setTickZBType(value);
        return;
    case Group::Bars:
        m_setting.setKlineZBType(value);
        return;
    }
}

void KlineIndicatorChoice::setSubCharts(int64_t value) {
    switch (m_group) {
    case Group::TimeSharing:
        m_setting.setFsJSZBType(value);
        return;
    case Group::Ticks:
        m_setting.setTickJSZBType(value);
        return;
    case Group::Bars:
        m_setting.setKlineJSZBType(value);
        return;
    }
}

int64_t KlineIndicatorChoice::clickOverlay(int64_t index) {
    const int64_t value = index == overlay() ? KlineSetting::kNoOverlay : index;
    setOverlay(value);
    return value;
}

KlineIndicatorChoice::SubChartAnswer KlineIndicatorChoice::clickSubChart(int index, bool nowSelected) {
    const int64_t bit = int64_t{1} << index;
    // In single mode the clicked chart replaces the whole set whatever nowSelected says, so a
    // second click on the chosen button leaves it chosen.
    if (!m_setting.mutipJSZB()) {
        setSubCharts(bit);
        return SubChartAnswer::Changed;
    }
    const int64_t field = subCharts();
    // Only bits below kFirstUnknownBit count towards the limit. Higher bits in a stored field use
    // up no place, and the write below carries them along unchanged.
    const int count = std::popcount(static_cast<uint64_t>(field & (KQKlineBaseJSZB::kFirstUnknownBit - 1)));
    if (count == 1 && field == bit && !nowSelected) {
        return SubChartAnswer::KeptLast;
    }
    if (count >= kMaxSubCharts && nowSelected) {
        return SubChartAnswer::TooMany;
    }
    setSubCharts(nowSelected ? (field | bit) : (field & ~bit));
    return SubChartAnswer::Changed;
}

// Compares before it writes, so false also means that nothing was stored.
bool KlineIndicatorChoice::restoreDefaults() {
    const int64_t defaultOverlayType = defaultOverlay(m_group);
    if (overlay() == defaultOverlayType && subCharts() == KlineSetting::kVolumeBit) {
        return false;
    }
    setSubCharts(KlineSetting::kVolumeBit);
    setOverlay(defaultOverlayType);
    return true;
}

}  // namespace kq
