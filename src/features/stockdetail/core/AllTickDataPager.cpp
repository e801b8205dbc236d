/*
 * Keeps a fixed-size page as a window over a list of ticks held oldest first. m_whichOFLine is the
 * list index of the page's first place, and place p shows index m_whichOFLine - p. A delivery
 * replaces the list and rebuilds the page unless m_isScrolling is set, while move() slides the
 * window one tick at a time.
 */
#include "features/stockdetail/core/AllTickDataPager.h"

#include "features/stockdetail/core/TickListLayout.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/ReportBase.h"

namespace kq {

All_TickDataModel AllTickDataPager::modelOfIndex(int64_t index) const {
    // An index outside the list or a null tick gives a blank model, which is how a day with under
    // 66 ticks still fills the page.
    if (index < 0 || index >= static_cast<int64_t>(m_saveSource.size()) ||
        !m_saveSource[static_cast<size_t>(index)]) {
        return All_TickDataModel{};
    }
    return All_TickDataModel::withTick(*m_saveSource[static_cast<size_t>(index)], m_preClose);
}

bool AllTickDataPager::showitemTradeTick(TickList ticks, bool anpan, bool delayedHK) {
    // The size test comes first because `end() - kDelayedRows` is valid only with at least that
    // many ticks.
    if (ticks.size() >= static_cast<size_t>(TickListLayout::kDelayedRows) && delayedHK &&
        ReportBase::isHK(m_stockCode) && !anpan) {
        ticks.erase(ticks.begin(), ticks.end() - TickListLayout::kDelayedRows);
    }
    m_saveSource = std::move(ticks);
    if (m_saveSource.empty() || m_isScrolling) {
        return false;
    }
    firstTableViewArrayWithdata();
    return true;
}

void AllTickDataPager::firstTableViewArrayWithdata() {
    const auto count = static_cast<int64_t>(m_saveSource.size());
    m_dataSource.clear();
    for (int64_t k = 0; k < kPageSize; ++k) {
        m_dataSource.push_back(modelOfIndex(count - 1 - k));
    }
    m_whichOFLine = static_cast<int32_t>(count - 1);
}

void AllTickDataPager::removeDataSource() {
    m_dataSource.clear();
    m_whichOFLine = 0;
}

bool AllTickDataPager::onScrollWheel(double deltaY) {
    if (deltaY == 0) {
        return false;
    }
    move(1, deltaY > 0);
    return true;
}

void AllTickDataPager::move(int32_t steps, bool towardNewer) {
    const auto count = static_cast<int64_t>(m_saveSource.size());
    if (count <= kPageSize) {
        return;
    }
    if (towardNewer) {
        // Paging ends only when a move starts on the newest tick; a move that merely arrives there
        // leaves m_isScrolling set. The page itself is rebuilt by the next delivery.
        if (m_whichOFLine >= count - 1) {
            m_isScrolling = false;
            return;
        }
        m_isScrolling = true;
        for (int32_t i = 0; i < steps && m_whichOFLine < count - 1; ++i) {
            ++m_whichOFLine;
            if (!m_dataSource.empty()) {
                m_dataSource.pop_back();
            }
            m_dataSource.push_front(modelOfIndex(m_whichOFLine));
        }
        return;
    }
    m_isScrolling = true;
    // Stops with the oldest tick in the last place. With 100 ticks the first place goes from 99
    // down to 65, 34 steps of the 66 asked for, and the last place shows 65 - 66 + 1 = 0.
    for (int32_t i = 0; i < steps && m_whichOFLine >= kPageSize; ++i) {
        --m_whichOFLine;
        if (!m_dataSource.empty()) {
            m_dataSource.pop_front();
        }
        m_dataSource.push_back(modelOfIndex(static_cast<int64_t>(m_whichOFLine) - kPageSize + 1));
    }
}

const All_TickDataModel* AllTickDataPager::modelAt(int row, int column) const {
    // Row 3 of column 1 is place 25. The row is checked on its own below, as row 22 of column 0
    // would otherwise read the top of column 1.
    const auto index = static_cast<size_t>(column * kRows + row);
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns || index >= m_dataSource.size()) {
        return nullptr;
    }
    return &m_dataSource[index];
}

}  // namespace kq
