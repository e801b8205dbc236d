/*
 * Fits the window round the public-offer form, fills the form from the session and sends the
 * application. An offer has to be loaded through SetPubApplystockInfor first, because
 * EIPOPlaceOrder gives up while the form holds no data. OK closes the window once the request is
 * handed over, so the reply's callback works from the request, the session and the shared hooks
 * and never touches the window.
 */
#include "features/trade/ipo/ui/PublicApplyStockViewController.h"

#include "features/trade/ipo/core/IpoPublicOfferForm.h"
#include "features/trade/ipo/core/IpoRequests.h"
#include "features/trade/ipo/ui/IpoScreenHooks.h"
#include "features/trade/ipo/ui/PublicApplyStockView.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqIpoApply.h"
#include "trade/messages/ResEIpoDetailList.h"
#include "trade/messages/ResEIpoPlaceorder.h"
#include "trade/messages/ResQueryCash.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQPromptView.h"

#include <QVBoxLayout>

#include <algorithm>

namespace kq {

PublicApplyStockViewController::PublicApplyStockViewController(IpoSession& session,
                                                               std::shared_ptr<IpoScreenHooks> hooks,
                                                               QWidget* parent)
    : QWidget(parent), m_session(session), m_hooks(std::move(hooks)) {
    resize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("main-windowBG"));
    setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(this);
    bar->setFixedHeight(kFrameBarHeight);
    bar->setAutoFillBackground(true);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, ThemeColors::colorWithName("main-panel-frame"));
    bar->setPalette(barPalette);
    layout->addWidget(bar);
    m_form = new PublicApplyStockView(this);
    m_form->setNames(m_hooks->names);
    layout->addWidget(m_form, 1);
    // The window closes only when a request went out; after a refusal it stays open with the
    // entries. closeWindow is read at the click, so the opener may set it after construction.
    m_form->confirmClicked = [this] {
        if (EIPOPlaceOrder() && closeWindow) closeWindow();
    };
    m_form->cancelClicked = [this] {
        if (closeWindow) closeWindow();
    };
    fitForm();
}

void PublicApplyStockViewController::SetPubApplystockInfor(std::shared_ptr<TradeStuctData> record) {
    // Without a link for the current broker, or without a record, the form keeps what it showed
    // before.
    const auto link = m_session.link(m_session.currTradeOrg());
    if (!link || !record) return;
    const auto detail = link->tradeuserdata().eipoDetailListObj();
    std::shared_ptr<TradeStuctData> cash;
    // The cash record is found by the currency of the offer's market, an absent market code being
    // looked up as an empty one. No match leaves cash null. The copied pointer keeps the record
    // alive after reply goes out of scope.
    if (const auto reply = link->tradeuserdata().querycashObj()) {
        const auto it = reply->currenyMap().find(
            TraderTools::getMarketCodeToCurrencytype(record->market_code().value_or("")));
        if (it != reply->currenyMap().end()) cash = it->second;
    }
    m_form->loadNewStockDetailinfor(std::move(record), detail.get(), cash.get());
    // The loaded tiers can change the width the form needs.
    fitForm();
}

// The Part's 640 points hold the Chinese form; English captions and wide tier figures need more.
void PublicApplyStockViewController::fitForm() {
    // A preferred width of 700 gives 700, one of 600 gives kWidth, 640. The height stays as it is.
    resize(std::max(kWidth, m_form->preferredWidth()), height());
}

bool PublicApplyStockViewController::EIPOPlaceOrder() {
    IpoSession::Ready ready;
    if (!m_session.ready(ready) || !m_form->data()) return false;
    const auto fields = m_form->fields();
    // Checked before the request is built, on the same fields that are then sent.
    if (const auto refusal = IpoPublicOfferForm::check(m_form->ipoData(), fields)) {
        XQPromptView::showSuccess(QString::fromStdString(*refusal), this);
        return false;
    }
    auto request = IpoPublicOfferForm::request(ready, *m_form->data(), *m_form->ipoData(),
                                               m_form->financing(), fields, m_form->stockCode());
    IpoSession* session = &m_session;
    // The callback keeps the request to compare its company and message number with the broker
    // current when the reply arrives. The session is borrowed and must outlive the reply.
    ready.link->EIPOPlaceOrder(request, [request, session,
                                         hooks = m_hooks](std::shared_ptr<ResEIpoPlaceorder> reply) {
        if (!reply) return;
        const auto taken =
            IpoRequests::check(request->currcompany(), request->msgnum(), session->currTradeOrg(), *reply);
        // A switched broker or an older reply: nothing is shown.
        if (taken != IpoRequests::Reply::Answered) return;
        const auto prompt = IpoRequests::prompt(IpoRequests::Step::Apply, taken, *reply);
        prompt.success ? hooks->prompts.showSuccess(prompt.text) : hooks->prompts.showError(prompt.text);
    });
    // True means handed over, not accepted: the broker's answer comes later through the hooks.
    return true;
}

}  // namespace kq
