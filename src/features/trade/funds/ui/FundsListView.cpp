/*
 * Lists stock movements, cash movements or bank transfers between two dates, the kind being fixed
 * at construction. An appearance, a login or the query button leads to requestFromServer(), which
 * checks the dates and the session and sends the request for the kind. All three replies meet in
 * answer(), which turns the list into table rows or shows why there are none. m_timeThrottle holds
 * the time of the last automatic request, and 0 lets the next appearance ask at once.
 */
#include "features/trade/funds/ui/FundsListView.h"

#include <QPointer>
#include <QShowEvent>

#include <chrono>

#include "features/trade/core/TradeColumns.h"
#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/funds/core/FundsRequests.h"
#include "features/trade/funds/core/FundsRules.h"
#include "features/trade/funds/core/FundsSession.h"
#include "features/trade/funds/ui/FundsMessages.h"
#include "features/trade/funds/ui/FundsTable.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/port/RequirePort.h"
#include "platform/MarketClock.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/KQCashIOReq.h"
#include "trade/messages/KQCashIORes.h"
#include "trade/messages/KQQueryHisTransferReq.h"
#include "trade/messages/KQQueryHisTransferRes.h"
#include "trade/messages/KQStockIOReq.h"
#include "trade/messages/KQStockIORes.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/DateRangeBar.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/NSTradePopUpButton.h"
#include "ui/controls/XQButton.h"

namespace kq {

namespace {

// The parent owns the label; the caller only keeps the pointer.
NSLabel* barLabel(std::string_view key, QWidget* parent) {
    auto* label = new NSLabel(parent);
    label->setTextColor(ThemeColors::colorWithName("g-appSecondColor"));
    label->setFont(Fonts::boldSystemFontOfSize(12));
    label->setBackgroundColor(QColor(Qt::transparent));
    label->setTextAlignment(NSLabel::kAlignmentRight);
    label->setIsVerticaltextAlignment(true);
    label->setText(FundsMessages::text(key));
    return label;
}

// Seconds with their fraction from a clock that never runs backwards; only differences between two
// readings mean anything.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// answer() picks between the two overloads by the type of the reply's list; cash replies use this
// one as well as stock replies. Each row gets one cell per identifier, in column order.
std::vector<std::vector<QString>> rowsOf(const KQStockIORes::List& list, const std::vector<std::string>& ids,
                                         const StockBaseInfroManager& master) {
    std::vector<std::vector<QString>> rows;
    for (const auto& row : list) {
        auto& cells = rows.emplace_back();
        for (const auto& id : ids) {
            cells.push_back(QString::fromStdString(FundsRules::movementCellText(id, *row, master)));
        }
    }
    return rows;
}

// Takes the security master only so that answer() can call both overloads alike; transfer cells do
// not need it.
std::vector<std::vector<QString>> rowsOf(const KQQueryHisTransferRes::List& list,
                                         const std::vector<std::string>& ids, const StockBaseInfroManager&) {
    std::vector<std::vector<QString>> rows;
    for (const auto& row : list) {
        auto& cells = rows.emplace_back();
        for (const auto& id : ids) {
            cells.push_back(QString::fromStdString(FundsRules::transferCellText(id, *row)));
        }
    }
    return rows;
}

}  // namespace

FundsListView::FundsListView(Kind kind, FundsSession& session, std::shared_ptr<const ReferencePort> reference,
                             QWidget* parent)
    : QWidget(parent),
      clock(steadySeconds),
      m_kind(kind),
      m_session(session),
      m_reference(requirePort(std::move(reference), "FundsListView")) {
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(background);
    m_labelbegindate = barLabel("开始日期", this);
    m_labelenddate = barLabel("结束日期", this);
    const auto now = MarketClock::now();
    // The loop goes over the addresses of the two members, so that it can store the new buttons in
    // them.
    for (auto** field : {&m_beginDate, &m_endDate}) {
        *field = new NSTradePopUpButton(this);
        (*field)->setBackgroundColor(ThemeColors::colorWithName("specialty-searchStock"));
    }
    // 604800 seconds are 7 × 24 × 3600, seven days: a list made on the 15th starts its range on
    // the 8th. Both dates come from the one `now`, so midnight cannot fall between them.
    m_beginDate->setButtonTitle(
        QString::fromStdString(FundsRules::fieldText(now - std::chrono::seconds(604800))));
    m_endDate->setButtonTitle(QString::fromStdString(FundsRules::fieldText(now)));
    m_beginDate->setArrowAction([this] { setBeginDate(); });
    m_endDate->setArrowAction([this] { setEndDate(); });
    TextAttributes title{std::nullopt, ThemeColors::colorWithName("g-appColor")};
    m_queryButton = XQButton::highlightButtonWithTitle(
                        FundsMessages::text("查询"),
                        ThemeColors::colorWithName("specialty-controlPopUpButtonNormal"), title)
                        .release();
    // release() gave up the smart pointer's ownership above; from here the view owns the button as
    // its Qt parent.
    m_queryButton->setParent(this);
    m_queryButton->addTarget([this] { tradequeryHistoryaction(); });
    m_table = new FundsTable(this);
    // The organisation is read once, when the list is made.
    const std::string org = m_session.currTradeOrg();
    // The identifiers of the columns chosen here later decide which cells rowsOf() makes, so
    // columns and cell rules must know the same identifiers.
    switch (m_kind) {
    case Kind::Stock:
        m_table->setColumns(TradeColumns::stockIOTableColumns());
        break;
    case Kind::Cash:
        m_table->setColumns(org == "ZVQ" ? TradeColumns::cashIOForZVQTableColumns()
                                         : TradeColumns::cashIOTableColumns());
        break;
    case Kind::Transfers:
        m_table->setColumns(TradeColumns::hisBankTransferTableColumns());
        break;
    }
}

FundsListView::~FundsListView() = default;

void FundsListView::setSelection(TradeWindowSelection* selection) {
    m_cleanToken = selection ? selection->observeClean([this](bool) { clean(); }) : ObserverToken();
    // Only a refresh caused by a login asks, and only for a visible list; a hidden one waits for
    // its next appearance.
    m_refreshToken = selection ? selection->observeRefreshWithCause([this](bool afterLogin) {
        if (!afterLogin || !isVisible()) return;
        // Noted here because this path goes round viewWillAppear(): showing the list again within
        // kThrottleSeconds does not send a second request.
        m_timeThrottle = clock();
        requestFromServer();
    })
                               : ObserverToken();
}

void FundsListView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show event from the window system, such as a restored window, is no new appearance.
    if (!event->spontaneous()) {
        viewWillAppear();
    }
}

void FundsListView::viewWillAppear() {
    const double now = clock();
    // An appearance that could not ask (no account logged in) does not hold back the next one.
    if (m_timeThrottle == 0 || now - m_timeThrottle > kThrottleSeconds) {
        if (requestFromServer()) m_timeThrottle = now;
    }
}

// Not held back by the throttle. Emptying the table first lets requestFromServer() show its
// loading text instead of the rows of the former range.
void FundsListView::tradequeryHistoryaction() {
    clean();
    requestFromServer();
}

void FundsListView::clean() {
    m_table->setRows({});
    m_table->removeTips();
    // What was shown belonged to the session that ended: the next appearance asks again at once.
    m_timeThrottle = 0;
}

// Returns true once a request has been sent, which says nothing about its answer; false means that
// nothing was sent.
bool FundsListView::requestFromServer() {
    // The broker at the time of asking goes along with the request, so that answer() can tell
    // whether the user has changed broker since.
    const std::string org = m_session.currTradeOrg();
    const std::string begin = m_beginDate->title().toStdString();
    const std::string end = m_endDate->title().toStdString();
    const std::string today = FundsRules::fieldText(MarketClock::now());
    // checkRange() gives the key of a message when the range cannot be asked for. It is told
    // whether an account and a link exist, and both dates are the button titles as text.
    if (const auto problem = FundsRules::checkRange(m_session.tradeAccount(org) != nullptr,
                                                    m_session.link(org) != nullptr, begin, end, today, org)) {
        FundsMessages(m_session).error(FundsMessages::text(*problem));
        return false;
    }
    FundsSession::Ready ready;
    if (!m_session.ready(ready)) {
        // Logged out (a kick-off, a login still going on): an empty table says why it is empty.
        if (m_table->rowCount() == 0) m_table->showTips(FundsMessages::text("未登录交易账户"));
        return false;
    }
    if (m_table->rowCount() == 0) {
        m_table->showTips(FundsMessages::text("Network_jiazaizhong"));
    }
    // The list may be destroyed before the reply comes, so each callback tests this pointer first.
    QPointer<FundsListView> self(this);
    // The cases differ in their request and reply types; answer() is a template and takes any of
    // the three. Each callback keeps its request alive and reads the message number from it when
    // the reply arrives.
    switch (m_kind) {
    case Kind::Stock: {
        auto request = FundsRequests::stockIO(ready, begin, end);
        ready.link->reqestStockIO(request, [self, org, request](std::shared_ptr<KQStockIORes> reply) {
            if (self) self->answer(org, request->msgnum(), reply);
        });
        break;
    }
    case Kind::Cash: {
        auto request = FundsRequests::cashIO(ready, begin, end);
        ready.link->reqestCashIO(request, [self, org, request](std::shared_ptr<KQCashIORes> reply) {
            if (self) self->answer(org, request->msgnum(), reply);
        });
        break;
    }
    case Kind::Transfers: {
        auto request = FundsRequests::hisTransfer(ready, begin, end);
        ready.link->requestHisTransfer(request,
                                       [self, org, request](std::shared_ptr<KQQueryHisTransferRes> reply) {
                                           if (self) self->answer(org, request->msgnum(), reply);
                                       });
        break;
    }
    }
    return true;
}

// m_kind is tested at run time, so the whole body is compiled for each reply type: all three need
// timeout(), strresult(), err_msg() and list(), even where a branch serves transfers only. Every
// path reports once to onAnswer: false for a reply that was dropped, true for one that was shown,
// refusals and timeouts included.
template <typename Reply>
void FundsListView::answer(const std::string& org, int32_t msgnum, std::shared_ptr<Reply> reply) {
    const auto report = [this](bool taken) {
        if (onAnswer) onAnswer(taken);
    };
    // After a change of broker the reply belongs to the former one and must not reach the table.
    if (!reply || !FundsRequests::sameBroker(org, m_session.currTradeOrg())) {
        return report(false);
    }
    // Stands before the message number check, so a transfer query that timed out shows its text
    // whatever number the reply carries.
    if (m_kind == Kind::Transfers && reply->timeout()) {
        m_table->showTips(FundsMessages::text("Network_qqcs"));
        return report(true);
    }
    if (!FundsRequests::accepts(msgnum, *reply)) {
        return report(false);
    }
    if (reply->result() == 1) {
        // A good reply without a list counts as an empty one and ends in the no-data text below.
        m_table->setRows(reply->list()
                             ? rowsOf(*reply->list(), m_table->identifiers(), m_reference->securities())
                             : std::vector<std::vector<QString>>{});
        if (m_table->rowCount() > 0) {
            m_table->removeTips();
        } else {
            m_table->showTips(FundsMessages::text("暂无数据"));
        }
        return report(true);
    }
    // The loading text goes first, as an error shown in a message would otherwise leave it
    // standing; rows already there stay.
    m_table->removeTips();
    if (m_kind == Kind::Transfers) {
        // Here an empty error text is replaced as well as a missing one, while the other kinds
        // replace only a missing one.
        const std::string detail = reply->err_msg() && !reply->err_msg()->empty()
                                       ? *reply->err_msg()
                                       : FundsMessages::text("获取提款记录失败！").toStdString();
        const QString message = QString::fromStdString(reply->strresult().value_or("")) +
                                QStringLiteral("：") + QString::fromStdString(detail);
        // A result "A" with the detail "B" gives "A：B", size 3. Up to kShortNotice characters the
        // text goes into the table, a longer one into an error message.
        if (message.size() <= kShortNotice) {
            m_table->showTips(message);
        } else {
            FundsMessages(m_session).error(message);
        }
        return report(true);
    }
    // Transfers have returned by now, so only stock and cash are left to choose between.
    const char* fallback = m_kind == Kind::Stock ? "获取股票流水失败！" : "获取资金流水失败！";
    FundsMessages(m_session).error(reply->err_msg() ? QString::fromStdString(*reply->err_msg())
                                                    : FundsMessages::text(fallback));
    report(true);
}

// Both date fields share one calendar; m_calendarForBegin remembers which of them datePicked() has
// to fill.
void FundsListView::openCalendar(bool begin) {
    m_calendarForBegin = begin;
    NSTradePopUpButton* field = begin ? m_beginDate : m_endDate;
    m_calendar.open(field, field->title());
}

void FundsListView::datePicked(const QDate& date) {
    // The field changes only when closeOn() accepts the date; 5 March 2024 is then written as
    // "20240305". The title is the stored value that requestFromServer() reads, and picking a date
    // sends no request by itself.
    if (m_calendar.closeOn(date)) {
        (m_calendarForBegin ? m_beginDate : m_endDate)
            ->setButtonTitle(date.toString(QStringLiteral("yyyyMMdd")));
    }
}

void FundsListView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const DateRangeBar bar{m_labelbegindate, m_beginDate, m_labelenddate, m_endDate, m_queryButton};
    // Must run before the next line, which reads the label's new position.
    bar.layOut(width());
    // QRect::bottom() is the last row inside the rectangle, hence the 1; the 4 is the gap. A label
    // at y 8 with height 20 has bottom 27, so the table starts at 32.
    const int top = m_labelenddate->geometry().bottom() + 1 + 4;
    // A view lower than the bar gives the table height 0 instead of a negative one.
    m_table->setGeometry(0, top, width(), std::max(0, height() - top));
}

}  // namespace kq
