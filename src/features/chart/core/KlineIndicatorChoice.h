#pragma once

#include <cstdint>

namespace kq {

class KlineSetting;

// The indicator choices of the full chart screen: each group of chart kinds (time-sharing, bar charts,
// ticks) keeps one overlay and a set of sub-charts in the user's chart settings, and the clicks on the two
// indicator bars and on "restore defaults" change them by fixed rules. Qt-free so the rules are tested
// without a screen.
class KlineIndicatorChoice {
public:
    enum class Group { TimeSharing, Bars, Ticks };

    // Tags of the chart kinds on the period tool bar.
    static constexpr int kTabTimeSharing = 1001;
    static constexpr int kTabDay = 1002;
    static constexpr int kTabWeek = 1003;
    static constexpr int kTabMonth = 1004;
    static constexpr int kTabYear = 1005;
    static constexpr int kTab15Minutes = 1006;
    static constexpr int kTab30Minutes = 1007;
    static constexpr int kTabMinuteMenu = 1008;
    static constexpr int kTabTicks = 1009;
    // The adjustment button shares the tool bar's tag space.
    static constexpr int kTagAdjustment = 1010;
    // At most this many sub-charts in multi-indicator mode.
    static constexpr int kMaxSubCharts = 4;
    // Sub-chart buttons stand for the bits 1 << 0 to 1 << 8.
    static constexpr int kSubChartButtons = 9;

    static Group groupOfTab(int tab);
    static bool isBarTab(int tab) { return tab >= kTabDay && tab <= kTabMinuteMenu; }

    KlineIndicatorChoice(KlineSetting& setting, Group group) : m_setting(setting), m_group(group) {}

    int64_t overlay() const;
    int64_t subCharts() const;
    static int64_t defaultOverlay(Group group);

    // A click on overlay button `index`: the chosen overlay again turns it off, another chooses it. Answers the
    // overlay now chosen.
    int64_t clickOverlay(int64_t index);

    // A click on sub-chart button `index`, `nowSelected` its state after the click flipped it.
    enum class SubChartAnswer {
        Changed,   // subCharts() holds the new set
        KeptLast,  // the only chosen indicator stays: the button is selected again
        TooMany,   // a fifth in multi-indicator mode: the button is unselected again and the user told
    };
    SubChartAnswer clickSubChart(int index, bool nowSelected);

    // Back to the group's defaults (no overlay or SMA, and the volume chart); false when they were already.
    bool restoreDefaults();

private:
    void setOverlay(int64_t value);
    void setSubCharts(int64_t value);

    KlineSetting& m_setting;
    Group m_group;
};

}  // namespace kq
