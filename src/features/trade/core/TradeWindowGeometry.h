#pragma once

#include <array>
#include <cstddef>

namespace kq {

// Where the trading window's children and separators sit: the account column on the left with the watchlist
// tabs under it, the order panel, quote summary and mini chart in the middle column, the order tabs and the
// lower tab container on the right. Two geometries, English and the others, chosen once when the window is
// built; the order column widens for ten depth levels and the account column unfolds. Plain arithmetic on
// the root's size, so the rules are tested without a screen.
class TradeWindowGeometry {
public:
    enum Element : size_t {
        AccountSummary,
        TabBar,
        LineLeft,
        OrderPanel,
        LineCenter,
        QuoteSummary,
        LineBottom,
        MiniChart,
        LineRight,
        LineRightBottom,
        OrderTabs,
        LineDown,
        LowerTabs,
        LockView,
        ElementCount,
    };

    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int right() const { return x + width; }
        int bottom() const { return y + height; }
        bool operator==(const Rect&) const = default;
    };
    using Frames = std::array<Rect, ElementCount>;

    // `english`: the interface language when the window is built; `jqw`: the current broker is the one whose
    // ticket is taller.
    TradeWindowGeometry(bool english, bool jqw);

    bool isEnglish() const { return m_english; }
    // The depth panel's level switch; the language is read again at each switch.
    void setTenLevels(bool ten, bool englishNow);
    // The account panel's fold arrow: true unfolded.
    void setUnfolded(bool up);

    int accountHeight() const { return m_accountHeight; }
    int orderPanelWidth() const { return m_orderWidth; }
    int orderPanelHeight() const { return m_orderHeight; }

    Frames frames(int rootWidth, int rootHeight) const;

    static constexpr int kAccountWidth[2] = {195, 225};  // other, English
    static constexpr int kTabBarWidth[2] = {196, 226};
    static constexpr int kAccountHeight[2] = {320, 305};
    static constexpr int kAccountUnfolded = 520;
    static constexpr int kAccountFolded = 320;
    static constexpr int kOrderWidthFive[2] = {360, 380};
    static constexpr int kOrderWidthTen[2] = {538, 565};
    static constexpr int kOrderHeight = 305;
    static constexpr int kOrderHeightJQW = 365;
    static constexpr int kEnglishMiddleWidth = 380;
    static constexpr int kQuoteSummaryHeight = 90;
    static constexpr int kLine = 1;

    // The quick-trade window: its size when it opens, then after each depth switch to ten or five levels
    // (the switch always gives the taller window), for the language then in force.
    static constexpr int kQuickTradeHeight = 325;
    static constexpr int kQuickTradeWidthFive[2] = {360, 380};
    static constexpr int kQuickTradeHeightSwitched = 330;
    static constexpr int kQuickTradeWidthTen[2] = {538, 565};
    static constexpr int kQuickTradeWidthBackToFive[2] = {362, 380};
    static constexpr int kQuickTradeTitleHeight = 22;

private:
    bool m_english;
    int m_accountHeight;
    int m_orderWidth;
    int m_orderHeight;
};

}  // namespace kq
