/*
 * Computes panel places and window growth from one cell of 598 × 416 points, a panel plus its gap;
 * addPanel() asks canExpand() first and changes count and frame only on success.
 */
#include "features/brokerqueue/core/DalishiGrid.h"

namespace kq {

DalishiGrid::Size DalishiGrid::grownFrame(Size current, int n) {
    if (n == 2 || n == 5) {
        current.width += kPanelWidth + kGap;
    } else if (n == 3 || n == 7) {
        current.height += kPanelHeight + kGap;
    }
    return current;
}

bool DalishiGrid::canExpand(Size current, int count, Size visible) {
    if (count >= kMaxPanels) {
        return false;
    }
    const Size grown = grownFrame(current, count + 1);
    // Strictly smaller: an exact fit is refused. Panels 4, 6, 8 and 9 grow nothing but must still
    // pass.
    return grown.width < visible.width && grown.height < visible.height;
}

DalishiGrid::Place DalishiGrid::placeOf(int n, double windowWidth) {
    constexpr double kColumn = kPanelWidth + kGap;
    constexpr double kRow = kPanelHeight + kGap;
    switch (n) {
    case 2:
        return {kColumn, 0};
    case 3:
        return {0, kRow};
    case 4:
        return {kColumn, kRow};
    case 5:
        return {2 * kColumn, 0};
    case 6:
        // In a window three columns wide, 1788 - 592 = 1196, which is the third column's 2 × 598.
        return {windowWidth - kPanelWidth, kRow};
    case 7:
        return {0, 2 * kRow};
    case 8:
        return {kColumn, 2 * kRow};
    case 9:
        return {2 * kColumn, 2 * kRow};
    default:
        return {0, 0};
    }
}

bool DalishiGrid::addPanel(Size visible) {
    if (!canExpand(m_frame, m_count, visible)) {
        return false;
    }
    ++m_count;
    m_frame = grownFrame(m_frame, m_count);
    return true;
}

}  // namespace kq
