#pragma once

#include "features/stockdetail/core/All_TickDataModel.h"
#include "marketdata/model/records/CStock.h"

#include <cstdint>
#include <deque>
#include <string>

namespace kq {

// The page of the full-day tick window, free of any drawing: 66 places (three groups of 22 rows, read down
// each group in turn), newest tick first. The arrow keys page 66 ticks, a wheel event one tick. Once the user
// has paged, deliveries only replace the held list and the page stands still; it follows the live ticks again
// after a move toward newer ticks that starts on the newest tick.
class AllTickDataPager {
public:
    using TickList = CStock::TickList;
    static constexpr int kRows = 22;
    static constexpr int kColumns = 3;
    static constexpr int kPageSize = kRows * kColumns;

    const std::string& stockCode() const { return m_stockCode; }
    void onItemChangeWithStockCode(std::string code) { m_stockCode = std::move(code); }
    void setPreClose(float preClose) { m_preClose = preClose; }

    // The day's ticks, oldest first; a delayed Hong Kong user outside the grey market keeps the 4 newest.
    // Rebuilds the page from the newest tick unless the user has paged. True when the page was rebuilt.
    bool showitemTradeTick(TickList ticks, bool anpan, bool delayedHK);
    // Empties the page; the held list, previous close and paged state stay.
    void removeDataSource();

    // Up arrow: a page toward newer ticks; down arrow: toward older.
    void moveUp() { move(kPageSize, true); }
    void moveDown() { move(kPageSize, false); }
    // One tick per event: a delta above 0 toward newer ticks, below 0 toward older; 0 does nothing. False
    // when the event was not acted on.
    bool onScrollWheel(double deltaY);
    // `steps` ticks in the direction; nothing when every tick fits on one page.
    void move(int32_t steps, bool towardNewer);

    // Empty, or kPageSize places.
    const std::deque<All_TickDataModel>& dataSource() const { return m_dataSource; }
    // The place at `row` of `column`; null without a page.
    const All_TickDataModel* modelAt(int row, int column) const;
    const TickList& save_Source() const { return m_saveSource; }
    int32_t whichOFLine() const { return m_whichOFLine; }
    bool isScrolling() const { return m_isScrolling; }

private:
    All_TickDataModel modelOfIndex(int64_t index) const;
    void firstTableViewArrayWithdata();

    std::string m_stockCode;
    float m_preClose = 0;
    TickList m_saveSource;
    std::deque<All_TickDataModel> m_dataSource;
    int32_t m_whichOFLine = 0;
    bool m_isScrolling = false;
};

}  // namespace kq
