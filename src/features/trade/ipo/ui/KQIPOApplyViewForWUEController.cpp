/*
 * Adapts the apply window to a broker with its own form and a check of funds before sending. The
 * base class still loads the terms and runs the confirmation steps; its confirmButtonClick then
 * reaches the placeOrderEIPO here, which replaces the base version without calling it. Each early
 * false leaves the window open, and true closes it.
 */
#include "features/trade/ipo/ui/KQIPOApplyViewForWUEController.h"

#include "features/trade/ipo/core/IpoBrokerRules.h"
#include "features/trade/ipo/core/IpoRequests.h"
#include "features/trade/ipo/core/IpoWUEFundsCheck.h"
#include "features/trade/ipo/ui/IpoScreenHooks.h"
#include "features/trade/ipo/ui/KQDoveVideIPOApplyForWUEView.h"
#include "foundation/UserTradeAccountInfor.h"
#include "trade/link/TradeProxy.h"
#include "trade/link/TradeUserData.h"
#include "trade/messages/ReqIpoApply.h"
#include "trade/messages/ResEIpoDetailList.h"
#include "trade/messages/ResEIpoPlaceorder.h"
#include "ui/LocalizedText.h"
#include "ui/controls/XQPromptView.h"

namespace kq {

KQIPOApplyViewForWUEController::KQIPOApplyViewForWUEController(IpoSession& session,
                                                               std::shared_ptr<IpoScreenHooks> hooks,
                                                               QWidget* parent)
    : KQIPOApplyViewController(session, std::move(hooks), parent,
                               [](const std::string& org, QWidget* host) -> KQIPOApplyFormView* {
                                   // The form is made while the base constructor runs, when a
                                   // virtual call would not yet reach this class. That is why the
                                   // choice of form is passed in as a function, and why it
                                   // captures nothing of this object.
                                   return new KQDoveVideIPOApplyForWUEView(org, host);
                               }) {}

bool KQIPOApplyViewForWUEController::showConfirmView(const KQDoveVideIPOApplyViewModel& model) {
    // Broker ZQK's edition shows its shorter panel over this window.
    return IpoBrokerRules::confirmsWithZQKPanel(session().editionOrg())
               ? hooks()->zqkConfirmPanel(model, true)
               : hooks()->confirmPanel(model);
}

bool KQIPOApplyViewForWUEController::placeOrderEIPO(const KQDoveVideIPOApplyViewModel& model) {
    IpoSession::Ready ready;
    if (!session().ready(ready)) {
        hooks()->prompts.showError(localizedText("未登录交易账户").toStdString());
        return false;
    }
    // The same test as in the base version, repeated because this override replaces it; a change
    // to one belongs in the other as well.
    if (!IpoRequests::ratioWithinMaximum(model)) {
        XQPromptView::showSuccess(localizedText(IpoRequests::kTextRatioTooHigh), this);
        return false;
    }
    if (applyInfoData()) {
        // The payable against the funds the overflow rule counts, from the cash reply the session last
        // received for the offer's currency; declining a notice sends nothing and leaves the form as it is.
        const auto detail = ready.link->tradeuserdata().eipoDetailListObj();
        // The market code comes from the detail reply the link holds, or from the view-model when
        // there is none. It selects the currency, and the check gets a null record if that
        // currency has no cash entry.
        const auto cash = applyCashRecord(*ready.link, detail ? detail->market_code() : model.marketCode);
        const auto decision = IpoWUEFundsCheck::check(model, *applyInfoData(), cash.get());
        // A refusal is final and comes before any notice, so the user is not asked to accept
        // something that cannot be sent.
        if (decision.refusal) {
            XQPromptView::showSuccess(localizedText(*decision.refusal), this);
            return false;
        }
        // The notices are put one at a time and each needs a yes. With two of them, accepting the
        // first and declining the second still returns false before the request is built.
        for (const auto& notice : decision.notices) {
            if (!hooks()->notice(std::string(IpoWUEFundsCheck::kNoticeTitle), notice)) return false;
        }
    }
    auto request = IpoRequests::apply(ready, model);
    IpoSession* held = &session();
    // The completion holds the request only: the window has closed by the time the answer comes.
    ready.link->EIPOPlaceOrder(request, [request, held,
                                         hooks = hooks()](std::shared_ptr<ResEIpoPlaceorder> reply) {
        if (!reply) return;
        const auto taken =
            IpoRequests::check(request->currcompany(), request->msgnum(), held->currTradeOrg(), *reply);
        if (taken == IpoRequests::Reply::Ignored) return;
        const auto prompt = IpoRequests::prompt(IpoRequests::Step::Apply, taken, *reply);
        prompt.success ? hooks->prompts.showSuccess(prompt.text) : hooks->prompts.showError(prompt.text);
    });
    // Returned without waiting for the answer, so confirmButtonClick closes the window while the
    // reply is pending.
    return true;
}

}  // namespace kq
