#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class QCalendarWidget;

namespace kq {

class NSTradePopUpButton;
class Popover;

// The calendar that drops from a date field ("yyyyMMdd") of the trade lists and forms; made on its first
// opening. Main thread only.
class TradeDateCalendar {
public:
    // `clicked` gets each date clicked in the calendar.
    explicit TradeDateCalendar(std::function<void(const QDate&)> clicked);
    ~TradeDateCalendar();
    TradeDateCalendar(const TradeDateCalendar&) = delete;
    TradeDateCalendar& operator=(const TradeDateCalendar&) = delete;

    // Opens below `anchor`'s arrow on the date `shownText` reads, when it reads one.
    void open(NSTradePopUpButton* anchor, const QString& shownText);
    // Closes the calendar for a picked date; false (and open still) for no date.
    bool closeOn(const QDate& date);

    Popover* popover() const { return m_popover.get(); }
    QCalendarWidget* view() const { return m_view; }

private:
    std::function<void(const QDate&)> m_clicked;
    std::unique_ptr<Popover> m_popover;
    QCalendarWidget* m_view = nullptr;
};

}  // namespace kq
