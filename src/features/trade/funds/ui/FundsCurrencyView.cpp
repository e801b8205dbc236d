/*
 * Shows the balances per currency in a table that fills the view. Becoming visible leads through
 * the throttle in viewWillAppear() to requestFromServer(), whose reply is checked against the
 * current broker and its own request before it replaces the rows. onAnswer, if set, hears of each
 * reply that finds the view alive: true when it was taken, even as a refusal, false when it was
 * dropped.
 */
#include "features/trade/funds/ui/FundsCurrencyView.h"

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
#include "trade/link/TradeProxy.h"
#include "trade/messages/KQCurrencyInlist.h"
#include "trade/messages/KQCurrencyReq.h"
#include "trade/messages/KQCurrencyRes.h"
#include "ui/ThemeColors.h"

namespace kq {

FundsCurrencyView::FundsCurrencyView(FundsSession& session, QWidget* parent)
    : QWidget(parent),
      clock([] {
          using namespace std::chrono;
          // A steady clock, so setting the system time neither blocks nor hastens the next
          // request.
          return duration<double>(steady_clock::now().time_since_epoch()).count();
      }),
      m_session(session) {
    // Without this a plain child widget would not paint the palette's background.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(background);
    m_table = new FundsTable(this);
    m_table->setColumns(TradeColumns::currencyTableColumns());
}

// The new token takes the place of the one held before; a null selection leaves an empty token.
void FundsCurrencyView::setSelection(TradeWindowSelection* selection) {
    m_cleanToken = selection ? selection->observeClean([this](bool) { clean(); }) : ObserverToken();
}

void FundsCurrencyView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as a restored window, and do not
    // count as an appearance.
    if (!event->spontaneous()) {
        viewWillAppear();
    }
}

void FundsCurrencyView::viewWillAppear() {
    const double now = clock();
    // Zero means not asked yet. After a request at 100.0 an appearance at 105.0 is still held
    // back, one at 105.1 asks.
    if (m_timeThrottle == 0 || now - m_timeThrottle > kThrottleSeconds) {
        m_timeThrottle = now;
        requestFromServer();
    }
}

void FundsCurrencyView::clean() {
    m_table->setRows({});
    m_table->removeTips();
}

void FundsCurrencyView::requestFromServer() {
    FundsSession::Ready ready;
    if (!m_session.ready(ready)) {
        return;
    }
    auto request = FundsRequests::currency(ready);
    // Only an empty table shows the loading text; rows already there stay until the reply replaces
    // them.
    if (m_table->rowCount() == 0) {
        m_table->showTips(FundsMessages::text("Network_jiazaizhong"));
    }
    // The view may be destroyed before the reply comes; the pointer then reads null and nothing
    // else is touched.
    QPointer<FundsCurrencyView> self(this);
    ready.link->reqestCurrency(request, [self, session = &m_session,
                                         request](std::shared_ptr<KQCurrencyRes> reply) {
        if (!self) {
            return;
        }
        const auto report = [&](bool taken) {
            if (self->onAnswer) self->onAnswer(taken);
        };
        const std::string org = self->m_session.currTradeOrg();
        if (!reply || !FundsRequests::sameBroker(request->currcompany(), org) ||
            !FundsRequests::accepts(request->msgnum(), *reply)) {
            return report(false);
        }
        FundsTable* table = self->m_table;
        if (reply->result() == 1) {
            std::vector<std::vector<QString>> rows;
            for (const auto& row : reply->list().value_or(KQCurrencyRes::List{})) {
                // One cell per column identifier, in the table's order. A value that is missing
                // becomes an empty text, so the later cells keep their columns.
                auto& cells = rows.emplace_back();
                for (const auto& id : table->identifiers()) {
                    cells.push_back(
                        QString::fromStdString(FundsRules::currencyCellText(id, *row, org).value_or("")));
                }
            }
            table->setRows(rows);
            if (rows.empty()) {
                table->showTips(FundsMessages::text("暂无数据"));
            } else {
                table->removeTips();
            }
            return report(true);
        }
        // A refusal takes away the loading text but leaves earlier rows in place.
        table->removeTips();
        FundsMessages(*session).error(reply->err_msg() ? QString::fromStdString(*reply->err_msg())
                                                       : FundsMessages::text("获取账户资金明细失败！"));
        report(true);
    });
}

void FundsCurrencyView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The table is in no layout, so its size is set here.
    m_table->setGeometry(0, 0, width(), height());
}

}  // namespace kq
