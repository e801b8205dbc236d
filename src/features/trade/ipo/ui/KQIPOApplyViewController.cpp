/*
 * Drives an application from the offer's terms to the broker's answer. Showing the window requests
 * the terms, and the reply fills the form; the form's confirm callback then runs the confirmation
 * steps and sends either a new application or a change. Replies arrive in callbacks that may run
 * after the window has gone, so they hold a guarded pointer to it or none, and share ownership of
 * the hooks for their prompts. The session is held by reference and plain pointer and has to
 * outlive both the window and its pending replies.
 */
#include "features/trade/ipo/ui/KQIPOApplyViewController.h"

#include "features/trade/ipo/core/IpoBrokerRules.h"
#include "features/trade/ipo/core/IpoNotifications.h"
#include "features/trade/ipo/core/IpoRequests.h"
#include "features/trade/ipo/ui/CommonIPOApplyForZQKView.h"
#include "features/trade/ipo/ui/CommonIPOApplyForZVQView.h"
#include "features/trade/ipo/ui/IpoScreenHooks.h"
#include "features/trade/ipo/ui/KQCommonIPOApplyView.h"
#include "features/trade/ipo/ui/KQDoveVideIPOApplyForWUEView.h"
#include "features/trade/ipo/ui/KQDoveVideIPOApplyView.h"
#include "features/trade/ipo/ui/KQIPOApplyConfirmView.h"
#include "features/trade/ipo/ui/KQIPOApplyConfirmZQKView.h"
#include "features/trade/ipo/ui/KQIPODisclarmerViewController.h"
#include "features/trade/ipo/ui/KQLedrinoxIPOApplyView.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/MarketClock.h"
#include "platform/NotificationCenter.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqIpoApply.h"
#include "trade/messages/ReqIpoModify.h"
#include "trade/messages/ReqIpolistDetail.h"
#include "trade/messages/ResEIpoDetailList.h"
#include "trade/messages/ResEIpoModifyOrder.h"
#include "trade/messages/ResEIpoPlaceorder.h"
#include "trade/messages/ResQueryCash.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/JZVConfirmView.h"
#include "ui/controls/XQPromptView.h"

#include <QLabel>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace kq {

namespace {

// The form by the trading broker; broker ZQK's opens the prospectus pages on the hooks' hosts, and the ZVQ
// and ZQK forms their links through the hooks' opener.
KQIPOApplyFormView* makeApplyForm(const std::string& org, QWidget* parent, const IpoScreenHooks& hooks) {
    // A broker without a form of its own falls out of the switch to the common form, so this
    // function never returns null.
    switch (IpoBrokerRules::applyForm(org)) {
    case IpoBrokerRules::Form::DoveVide:
        return new KQDoveVideIPOApplyView(org, parent);
    case IpoBrokerRules::Form::ZVQ:
        return new CommonIPOApplyForZVQView(org, hooks.openLink, parent);
    case IpoBrokerRules::Form::Ledrinox:
        return new KQLedrinoxIPOApplyView(org, parent);
    case IpoBrokerRules::Form::ZQK:
        return new CommonIPOApplyForZQKView(org, hooks.prospectusHosts, hooks.openLink, parent);
    case IpoBrokerRules::Form::WUE:
        // Not reached from the tab, which opens broker WUE's own window; kept for a window made directly.
        return new KQDoveVideIPOApplyForWUEView(org, parent);
    case IpoBrokerRules::Form::Common:
        break;
    }
    return new KQCommonIPOApplyView(parent);
}

}  // namespace

std::shared_ptr<TradeStuctData> KQIPOApplyViewController::applyCashRecord(
    TradeProxy& link, const std::optional<std::string>& marketCode) {
    const auto cash = link.tradeuserdata().querycashObj();
    // The record is looked up by currency, not by market: the market code is first turned into a
    // currency type, and a currency the cash reply does not list gives null.
    if (!cash) return nullptr;
    const auto it =
        cash->currenyMap().find(TraderTools::getMarketCodeToCurrencytype(marketCode.value_or("")));
    return it == cash->currenyMap().end() ? nullptr : it->second;
}

// The hooks are copied, not moved, into the delegated call. The lambda captures the same pointer
// in that argument list, and a move could empty it before the capture is made.
KQIPOApplyViewController::KQIPOApplyViewController(IpoSession& session, std::shared_ptr<IpoScreenHooks> hooks,
                                                   QWidget* parent)
    : KQIPOApplyViewController(session, hooks, parent, [hooks](const std::string& org, QWidget* parent) {
          return makeApplyForm(org, parent, *hooks);
      }) {}

KQIPOApplyViewController::KQIPOApplyViewController(IpoSession& session, std::shared_ptr<IpoScreenHooks> hooks,
                                                   QWidget* parent, const FormMaker& makeForm)
    : QWidget(parent), m_session(session), m_hooks(std::move(hooks)) {
    resize(620, 520);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_title);
    m_form = makeForm(session.currTradeOrg(), this);
    // The names go in before any data, because the reply that fills the form can come only after
    // the window is shown.
    m_form->setNames(m_hooks->names);
    layout->addWidget(m_form, 1);
    // The brokers' forms differ in height: the window takes the room its form asks for.
    const QSize wanted = sizeHint();
    // The window only grows. A form that makes the size hint 560 by 610 gives 620 by 610: the
    // width stays at the initial 620 and the height rises from 520.
    resize(std::max(width(), wanted.width()), std::max(height(), wanted.height()));
    m_form->confirmButtonClick = [this](KQDoveVideIPOApplyViewModel& model) { confirmButtonClick(model); };
    m_form->cancelButtonClick = [this] { close(); };
}

KQCommonIPOApplyView* KQIPOApplyViewController::commonForm() const {
    return dynamic_cast<KQCommonIPOApplyView*>(m_form);
}

void KQIPOApplyViewController::setTitle(const QString& title) {
    if (!title.isEmpty()) m_title->setText(title);
}

// Hides QWidget::close for callers inside this class: it asks the opener to end the window and
// does nothing while closeWindow is unset.
void KQIPOApplyViewController::close() {
    if (closeWindow) closeWindow();
}

void KQIPOApplyViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Skipping them keeps a refill from overwriting what the user has entered.
    if (!event->spontaneous()) queryEIPOdetailList();
}

// The overridable step that showEvent calls; a derived window can replace it and still use
// requestDetail.
void KQIPOApplyViewController::queryEIPOdetailList() {
    requestDetail();
}

void KQIPOApplyViewController::requestDetail() {
    IpoSession::Ready ready;
    // Leaves before startLoading, so the loading hint does not appear when no request goes out.
    if (!m_applyInfoData || !m_session.ready(ready)) return;
    auto request = IpoRequests::detail(ready, *m_applyInfoData, m_beginDate, m_endDate, MarketClock::today());
    m_form->startLoading();
    // Turns null when the window is destroyed, which lets a late reply be dropped. The row is
    // captured separately so that the form gets the one that was asked about, even if
    // setApplyInfoData has since set another.
    QPointer<KQIPOApplyViewController> self(this);
    auto row = m_applyInfoData;
    auto link = ready.link;
    ready.link->EIPOlistdetail(request, [self, request, row, link](std::shared_ptr<ResEIpoDetailList> reply) {
        if (!self || !reply) return;
        // The reply is checked against the request's own company and message number and the
        // organisation that is current now, not the one at sending. An ignored reply changes
        // nothing, not even the loading hint.
        const auto taken = IpoRequests::check(request->currcompany(), request->msgnum(),
                                              self->m_session.currTradeOrg(), *reply);
        if (taken == IpoRequests::Reply::Ignored) return;
        self->m_form->stopLoading();
        // Tested before the result code, so that a missing answer is reported as a network problem
        // and not as the broker's refusal.
        if (reply->timeout() || taken == IpoRequests::Reply::NoAnswer) {
            self->m_hooks->prompts.showError(localizedText("Network_qqcs").toStdString());
            return;
        }
        if (reply->result() != 1) {
            self->m_hooks->prompts.showError(IpoRequests::failureText(*reply, "获取IPO详细信息失败！"));
            return;
        }
        // The row goes in before the terms, so the form already has it when setEIPODetailItemData
        // runs.
        self->m_form->setItemData(row);
        // The local shared pointer keeps the record alive during the call below, which gets a
        // plain pointer, null when there is no record for the currency.
        const auto cash = applyCashRecord(*link, reply->market_code());
        self->m_form->setEIPODetailItemData(*reply, cash.get());
    });
}

// Runs the user-confirmation page first and the panel second, for new applications and changes
// alike. Declining either one returns with nothing sent and the form still open.
void KQIPOApplyViewController::confirmButtonClick(KQDoveVideIPOApplyViewModel& model) {
    const std::string org = m_session.currTradeOrg();
    if (!m_hooks->userConfirmation(m_session.userConfirmationUrl(org))) return;
    if (!showConfirmView(model)) return;
    const bool sent = model.IPOModifyOrder ? EIPOModifyOrder(model) : placeOrderEIPO(model);
    // The result tells whether to close now, not whether a request went out: placeOrderEIPO also
    // returns false after sending to a broker whose answer the window waits for.
    if (sent) close();
}

bool KQIPOApplyViewController::showConfirmView(const KQDoveVideIPOApplyViewModel& model) {
    // The edition's organisation, not the trading broker, picks the panel.
    return IpoBrokerRules::confirmsWithZQKPanel(m_session.editionOrg())
               ? m_hooks->zqkConfirmPanel(model, false)
               : m_hooks->confirmPanel(model);
}

bool KQIPOApplyViewController::placeOrderEIPO(const KQDoveVideIPOApplyViewModel& model) {
    IpoSession::Ready ready;
    if (!m_session.ready(ready)) {
        // A confirmation for an account that is no longer logged in says so rather than doing nothing.
        m_hooks->prompts.showError(localizedText("未登录交易账户").toStdString());
        return false;
    }
    // Checked before the request is built, so a ratio above the maximum keeps the window open for
    // correction.
    if (!IpoRequests::ratioWithinMaximum(model)) {
        XQPromptView::showSuccess(localizedText(IpoRequests::kTextRatioTooHigh), this);
        return false;
    }
    auto request = IpoRequests::apply(ready, model);
    // For ZQK the window stays open until the broker accepts: this call returns false,
    // confirmButtonClick does not close, and the reply closes the window on success. After a
    // failure the form is still there. For other brokers the call returns true, the window closes
    // at once and the answer appears later as a prompt.
    const bool waits = ready.org == "ZQK";
    QPointer<KQIPOApplyViewController> self(this);
    IpoSession* session = &m_session;
    ready.link->EIPOPlaceOrder(
        request, [self, request, session, waits, hooks = m_hooks](std::shared_ptr<ResEIpoPlaceorder> reply) {
            if (!reply) return;
            const auto taken = IpoRequests::check(request->currcompany(), request->msgnum(),
                                                  session->currTradeOrg(), *reply);
            if (taken == IpoRequests::Reply::Ignored) return;
            const auto prompt = IpoRequests::prompt(IpoRequests::Step::Apply, taken, *reply);
            // Closing may destroy the window, so the prompt below uses the captured hooks and not
            // self.
            if (prompt.success && waits && self) self->close();
            prompt.success ? hooks->prompts.showSuccess(prompt.text) : hooks->prompts.showError(prompt.text);
        });
    return !waits;
}

// Does not wait for the answer with any broker: once the change is sent, true lets
// confirmButtonClick close the window. The callback therefore holds no pointer to it.
bool KQIPOApplyViewController::EIPOModifyOrder(const KQDoveVideIPOApplyViewModel& model) {
    IpoSession::Ready ready;
    if (!m_session.ready(ready)) {
        m_hooks->prompts.showError(localizedText("未登录交易账户").toStdString());
        return false;
    }
    auto request = IpoRequests::modify(ready, model);
    IpoSession* session = &m_session;
    ready.link->EIPOModifyOrder(request, [request, session,
                                          hooks = m_hooks](std::shared_ptr<ResEIpoModifyOrder> reply) {
        if (!reply) return;
        const auto taken =
            IpoRequests::check(request->currcompany(), request->msgnum(), session->currTradeOrg(), *reply);
        if (taken == IpoRequests::Reply::Ignored) return;
        const auto prompt = IpoRequests::prompt(IpoRequests::Step::Modify, taken, *reply);
        if (!prompt.success) {
            hooks->prompts.showError(prompt.text);
            return;
        }
        hooks->prompts.showSuccess(prompt.text);
        // Posted only after the broker has accepted the change; a failure returns above without
        // it.
        NotificationCenter::defaultCenter().post(std::string(kNotificationQueryMyApplyIPOList));
    });
    return true;
}

}  // namespace kq
