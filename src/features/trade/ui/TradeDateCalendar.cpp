/*
 * Drops a calendar below a date field and hands each clicked date to the owner's callback. The
 * first opening builds the popover and the calendar; later ones reuse them and move the page and
 * selection. The click handler hides nothing itself: the owner calls closeOn with the date it
 * takes.
 */
#include "features/trade/ui/TradeDateCalendar.h"

#include <QCalendarWidget>
#include <QToolButton>

#include "ui/LocalizedText.h"
#include "ui/Popover.h"
#include "ui/controls/NSTradePopUpButton.h"

namespace kq {

TradeDateCalendar::TradeDateCalendar(std::function<void(const QDate&)> clicked)
    : m_clicked(std::move(clicked)) {}

// Defined here, where Popover is a complete type, as the unique_ptr needs one to delete it.
TradeDateCalendar::~TradeDateCalendar() = default;

void TradeDateCalendar::open(NSTradePopUpButton* anchor, const QString& shownText) {
    if (!m_popover) {
        m_popover = std::make_unique<Popover>();
        m_view = new QCalendarWidget();
        m_view->setLocale(interfaceLocale());
        m_view->setGridVisible(true);
        QObject::connect(m_view, &QCalendarWidget::clicked, m_view,
                         [this](const QDate& date) { m_clicked(date); });
        m_popover->setContentView(m_view);
        m_popover->resize(280, 200);
    }
    // Text such as "20240230" or an empty field reads as an invalid date, and the calendar keeps
    // its page and selection.
    const QDate shown = QDate::fromString(shownText, QStringLiteral("yyyyMMdd"));
    if (shown.isValid()) {
        m_view->setCurrentPage(shown.year(), shown.month());
        m_view->setSelectedDate(shown);
    }
    QWidget* arrow = anchor->button();
    m_popover->showRelativeToRect(arrow->rect(), arrow, Popover::Edge::MaxY);
}

bool TradeDateCalendar::closeOn(const QDate& date) {
    if (!date.isValid()) {
        return false;
    }
    if (m_popover) {
        m_popover->hide();
    }
    return true;
}

}  // namespace kq
