/*
 * Asks the user to confirm an order in a modal question showing its summary, then places it and
 * reports the answer as a success or error prompt.
 */
#include "features/trade/ui/TradeOrderTicketDefaultConfirmation.h"

#include "features/trade/core/TradeOrderTicketPlacement.h"
#include "trade/messages/ReqOrderFee.h"
#include "trade/messages/ResQueryTradeFee.h"
#include "ui/LocalizedText.h"
#include "ui/controls/JZVConfirmView.h"
#include "ui/controls/XQPromptView.h"

namespace kq {

void TradeOrderTicketDefaultConfirmation::openConfirmation(const ReqOrderFee& order,
                                                           const std::shared_ptr<const ResQueryTradeFee>& fee,
                                                           const std::string& currency) {
    const std::optional<std::string> totalFee = fee ? fee->total_fee() : std::nullopt;
    const std::string summary =
        TradeOrderTicketPlacement::summaryOf(order, totalFee ? &*totalFee : nullptr, currency);
    const int answer =
        JZVConfirmView::runModalWithTitle(localizedText("下单确认"), QString::fromStdString(summary),
                                          localizedText("取消"), localizedText("确认"));
    // Any answer but OK ends here, with nothing sent.
    if (answer != JZVConfirmView::kResponseOK) return;
    // The callback captures nothing, so it may run after this object is gone.
    TradeOrderTicketPlacement::placeOrder(order, [](bool accepted, const std::string& message) {
        if (accepted) {
            XQPromptView::showSuccess(localizedText("委托已提交"));
        } else {
            // A refusal without a message still gets a general text.
            XQPromptView::showError(message.empty() ? localizedText("委托失败")
                                                    : QString::fromStdString(message));
        }
    });
}

}  // namespace kq
