#include "features/trade/core/TradeWindowGeometry.h"

namespace kq {

TradeWindowGeometry::TradeWindowGeometry(bool english, bool jqw)
    : m_english(english),
      m_accountHeight(kAccountHeight[english]),
      m_orderWidth(kOrderWidthFive[english]),
      // The English ticket keeps its height for every broker.
      m_orderHeight(jqw && !english ? kOrderHeightJQW : kOrderHeight) {}

void TradeWindowGeometry::setTenLevels(bool ten, bool englishNow) {
    m_orderWidth = ten ? kOrderWidthTen[englishNow] : kOrderWidthFive[englishNow];
}

void TradeWindowGeometry::setUnfolded(bool up) {
    // Folding ends at the same height in both geometries, also where the English one started lower.
    m_accountHeight = up ? kAccountUnfolded : kAccountFolded;
}

TradeWindowGeometry::Frames TradeWindowGeometry::frames(int rootWidth, int rootHeight) const {
    Frames f;
    const int accountWidth = kAccountWidth[m_english];
    f[AccountSummary] = {0, 0, accountWidth, m_accountHeight};
    const int tabTop = m_accountHeight - kLine;
    f[TabBar] = {0, tabTop, kTabBarWidth[m_english], rootHeight - tabTop};
    f[LineLeft] = {accountWidth, 0, kLine, rootHeight};

    const int middle = f[LineLeft].right();
    f[OrderPanel] = {middle, 0, m_orderWidth, m_orderHeight};
    // In English the column under the order panel keeps its width when the panel widens.
    const int columnWidth = m_english ? kEnglishMiddleWidth : m_orderWidth;
    f[LineCenter] = {middle, f[OrderPanel].bottom(), columnWidth, kLine};
    f[QuoteSummary] = {middle, f[LineCenter].bottom(), columnWidth, kQuoteSummaryHeight};
    f[LineBottom] = {middle, f[QuoteSummary].bottom(), columnWidth, kLine};
    f[MiniChart] = {middle, f[LineBottom].bottom(), columnWidth, rootHeight - f[LineBottom].bottom()};

    f[LineRight] = {f[OrderPanel].right(), 0, kLine, m_english ? kOrderHeight : rootHeight};
    f[LineRightBottom] = {f[QuoteSummary].right(), f[LineRight].bottom(), kLine,
                          rootHeight - f[LineRight].bottom()};
    // The right column reaches one point past the root, so its own border falls outside.
    const auto toRightEdge = [rootWidth](int x) { return rootWidth + kLine - x; };
    const int tabsLeft = f[LineRight].right();
    f[OrderTabs] = {tabsLeft, 0, toRightEdge(tabsLeft), m_english ? kOrderHeight : rootHeight / 2};
    const int lowerLeft = f[LineRightBottom].right();
    f[LineDown] = {lowerLeft, f[OrderTabs].bottom(), toRightEdge(lowerLeft), kLine};
    f[LowerTabs] = {lowerLeft, f[LineDown].bottom(), toRightEdge(lowerLeft),
                    rootHeight - f[LineDown].bottom()};
    f[LockView] = {middle, 0, rootWidth - middle, rootHeight};
    for (Rect& rect : f) {
        rect.height = rect.height < 0 ? 0 : rect.height;
        rect.width = rect.width < 0 ? 0 : rect.width;
    }
    return f;
}

}  // namespace kq
