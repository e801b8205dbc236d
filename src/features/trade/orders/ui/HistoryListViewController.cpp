/*
 * Shows one history list under a date bar and runs its queries. The query button reads the two
 * date fields, has the range checked, empties the old rows and only then asks the list for new
 * ones. The list kind given at construction decides the rest: for history orders a selected row
 * sends its order to a fills panel that a toggle opens below, while for history trades a double
 * click asks for a detail that returns through a callback and opens a sheet. The fills panel and
 * its toggle exist for orders only, so shared methods test them for null.
 */
#include "features/trade/orders/ui/HistoryListViewController.h"

#include <QShowEvent>

#include "features/trade/orders/core/HistoryQueryRange.h"
#include "features/trade/orders/ui/KQOrderDetailViewController.h"
#include "features/trade/orders/ui/KQTradeOrderDetailViewController.h"
#include "features/trade/orders/ui/TradeListPane.h"
#include "foundation/Tools.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/MarketClock.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/DateRangeBar.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/NSTradePopUpButton.h"
#include "ui/controls/XQButton.h"

#include <algorithm>

namespace kq {

namespace {

NSLabel* barLabel(std::string_view key, QWidget* parent) {
    auto* label = new NSLabel(parent);
    label->setTextColor(ThemeColors::colorWithName("g-appSecondColor"));
    label->setFont(Fonts::boldSystemFontOfSize(12));
    label->setBackgroundColor(QColor(Qt::transparent));
    label->setTextAlignment(NSLabel::kAlignmentRight);
    label->setIsVerticaltextAlignment(true);
    label->setText(localizedText(key));
    return label;
}

}  // namespace

HistoryListViewController::HistoryListViewController(TradeListKind kind, OrderListSession& session,
                                                     QWidget* parent)
    : QWidget(parent), m_list(kind, session) {
    // Qt paints the palette's Window colour on a child widget only when auto fill is on.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(background);
    m_pane = new TradeListPane(m_list, this);
    m_pane->applyColumns(TradeListColumns::columnsForList(kind, m_list.session().currTradeOrg()));
    m_labelbegindate = barLabel("开始日期", this);
    m_labelenddate = barLabel("结束日期", this);
    const auto now = MarketClock::now();
    // The loop runs over the addresses of the two members, so the new buttons land in the members
    // themselves.
    for (auto** field : {&m_beginDate, &m_endDate}) {
        *field = new NSTradePopUpButton(this);
        (*field)->setBackgroundColor(ThemeColors::colorWithName("specialty-searchStock"));
    }
    // Both fields get a date before anything can read them, since the query and the first show
    // take their range from these titles.
    m_beginDate->setButtonTitle(QString::fromStdString(HistoryQueryRange::defaultBegin(now)));
    m_endDate->setButtonTitle(QString::fromStdString(HistoryQueryRange::defaultEnd(now)));
    m_beginDate->setArrowAction([this] { setBeginDate(); });
    m_endDate->setArrowAction([this] { setEndDate(); });
    TextAttributes title{std::nullopt, ThemeColors::colorWithName("g-appColor")};
    m_queryOrderButton =
        XQButton::highlightButtonWithTitle(
            localizedText("查询"), ThemeColors::colorWithName("specialty-controlPopUpButtonNormal"), title)
            .release();
    // The released pointer has no owner until setParent hands the button to this widget.
    m_queryOrderButton->setParent(this);
    m_queryOrderButton->addTarget([this] { tradequeryHistoryaction(); });
    m_list.onQueryEnabled = [this](bool enabled) { m_queryOrderButton->setEnabled(enabled); };
    if (kind == TradeListKind::HistoryOrders) {
        m_detailButton = makeDetailToggle(this, [this] { showDetail(); });
        m_orderDetailVC = new KQOrderDetailViewController(1, m_list.session(), this);
        m_orderDetailVC->hide();
        m_pane->onSelect = [this](int row) { selectRowAtIndex(row); };
        // The fills shown follow the highlight when the rows change under it.
        m_pane->onSelectionMoved = [this](int row) {
            // Cleaned here as well because selectRowAtIndex returns early for a row without an
            // order id, which would leave the previous order's fills on display.
            m_orderDetailVC->clean();
            selectRowAtIndex(row);
        };
    } else {
        m_pane->onDoubleClick = [this](int row) {
            // The double click only starts the query; the sheet opens later, when the list calls
            // onDetail with the record.
            if (const auto record = m_pane->model()->recordAt(row)) {
                m_list.QueryTradeDetail(*record, beginText(), endText());
            }
        };
        m_list.onDetail = [this](std::shared_ptr<TradeStuctData> record) {
            const std::string org = m_list.session().currTradeOrg();
            const auto account = m_list.session().tradeAccount(org);
            KQTradeOrderDetailViewController::showUserConfirmation(
                record, org, account ? account->Tradeaccount() : std::nullopt, m_list.session().names(),
                this);
        };
    }
    layoutSubViews();
}

HistoryListViewController::~HistoryListViewController() = default;

void HistoryListViewController::setSelection(TradeWindowSelection* selection) {
    m_pane->setSelection(selection);
}

// Computed at each call rather than kept from construction, so a view left open for days does not
// check against an old date.
std::string HistoryListViewController::today() {
    return HistoryQueryRange::defaultEnd(MarketClock::now());
}

std::string HistoryListViewController::beginText() const {
    return m_beginDate->title().toStdString();
}

std::string HistoryListViewController::endText() const {
    return m_endDate->title().toStdString();
}

// The tag is kept because the pick arrives later through datePicked, which has only the date and
// must know which field to fill.
void HistoryListViewController::openCalendar(std::string_view tag) {
    m_calendarTag = std::string(tag);
    // The start field's date opens the calendar, whichever field asked.
    m_calendar.open(tag == kBeginTag ? m_beginDate : m_endDate, m_beginDate->title());
}

// The field changes only when closeOn accepts the date. The text has eight digits, with month and
// day padded by zeros, and no separators.
void HistoryListViewController::datePicked(const QDate& date) {
    if (m_calendar.closeOn(date)) {
        const QString text = date.toString(QStringLiteral("yyyyMMdd"));
        (m_calendarTag == kBeginTag ? m_beginDate : m_endDate)->setButtonTitle(text);
    }
}

void HistoryListViewController::tradequeryHistoryaction() {
    int32_t limit = 0;
    // The check comes before any clearing, so a refused range leaves the present rows in place.
    if (const auto problem = m_list.checkRange(beginText(), endText(), today(), &limit)) {
        QString text = localizedText(*problem);
        // Only this message carries a placeholder; the limit that checkRange wrote takes the place
        // of %d.
        if (*problem == HistoryQueryRange::kSpanTooLong) {
            text.replace(QStringLiteral("%d"), QString::number(limit));
        }
        const std::string message = text.toStdString();
        const std::string title = localizedText("提示").toStdString();
        Tools::showAlertWithErrorMsg(message, title, std::nullopt);
        return;
    }
    // For orders the fills must go too, since they belong to a row that is about to disappear.
    if (m_list.kind() == TradeListKind::HistoryOrders) {
        clean();
    } else {
        m_list.emptyRows();
    }
    m_list.query(beginText(), endText());
}

void HistoryListViewController::clean() {
    m_list.clean();
    if (m_orderDetailVC) {
        m_orderDetailVC->clean();
    }
}

void HistoryListViewController::showDetail() {
    if (!m_detailButton) {
        return;
    }
    // The visibility is set before the layout, which reads isVisible to decide whether to split
    // the height.
    m_orderDetailVC->setVisible(flipDetailToggle(m_detailButton));
    layoutSubViews();
}

// Does nothing for a missing row or one without an order id. Otherwise it empties the fills and
// queries them within the dates now in the fields, which may differ from those the rows were
// queried with; a date that Gettime cannot convert is passed as "".
void HistoryListViewController::selectRowAtIndex(int row) {
    const auto record = m_pane->model()->recordAt(row);
    if (!record || !record->order_id() || record->order_id()->empty() || !m_orderDetailVC) {
        return;
    }
    m_orderDetailVC->clean();
    m_orderDetailVC->list().QueryHistoryTradeWithOrder_id(
        record->order_id(), record->order_date(), HistoryQueryRange::Gettime(beginText()).value_or(""),
        HistoryQueryRange::Gettime(endText()).value_or(""), record->market_code());
}

void HistoryListViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window,
    // and do not count as a new appearance.
    if (!event->spontaneous()) {
        m_list.viewWillAppear(beginText(), endText(), today());
    }
}

void HistoryListViewController::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

// Places the bar first, because the shift it returns moves everything below it down. With a shift
// of 0, a height of 500 and the fills open, the fills take 200 at the bottom and the table runs
// from 27 to 300.
void HistoryListViewController::layoutSubViews() {
    const DateRangeBar bar{m_labelbegindate, m_beginDate, m_labelenddate, m_endDate, m_queryOrderButton};
    // The fills toggle keeps its place at the right end, clear of the bar.
    const int toggle = m_detailButton ? 13 + m_detailButton->width() + 15 : 0;
    const int shift = bar.layOut(width(), toggle);
    if (m_detailButton) {
        const QSize size = m_detailButton->size();
        m_detailButton->move(width() - 13 - size.width(), 13 + shift - size.height() / 2);
    }
    const int top = 26 + shift;
    const bool open = m_orderDetailVC && m_orderDetailVC->isVisible();
    const int bottom = open ? height() - static_cast<int>(height() * 0.4) : height();
    // In a very low window the bottom can lie above the top, so the height is held at 0 or more.
    m_pane->setGeometry(1, open ? top + 1 : top, width(), std::max(0, bottom - (open ? top + 1 : top)));
    if (open) {
        m_orderDetailVC->setGeometry(0, bottom, width(), height() - bottom);
        m_orderDetailVC->raise();
    }
}

}  // namespace kq
