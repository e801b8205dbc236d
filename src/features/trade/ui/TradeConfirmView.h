#pragma once

#include "features/trade/ui/TradeConfirmFormView.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class ReqOrderFee;
class ResQueryTradeFee;
class TradeRecentPlacements;

// The place-order confirmation form: the order as the ticket checked it, the fee estimate that answered this
// order's own request with the total amount, the trade-password row, OK and Cancel. OK checks the password,
// sends one place-order request built from the order record and closes at once; the outcome is reported
// later. The grid is chosen once, by the account kind at creation. Main thread only.
class TradeConfirmView : public TradeConfirmFormView {
public:
    // An order the broker takes is noted in `placements`, which asks before its twin goes.
    TradeConfirmView(bool simulated, TradeInstancetype& sessions, TradeConfirmSending::Outlet outlet,
                     std::shared_ptr<TradeRecentPlacements> placements, QWidget* parent = nullptr);

    // Fills the rows; `fee` is the estimate of this order (null: the fee rows show "--").
    void loadData(const ReqOrderFee& order, std::shared_ptr<const ResQueryTradeFee> fee);
    void setShowDetailsFees(bool show);
    void layoutWithStopLoss(bool stopLoss);
    void setCompletion(TradeConfirmSending::Pending::Completion completion) {
        m_completion = std::move(completion);
    }

    // Asked before an order equal to one the broker took a moment ago goes.
    static constexpr std::string_view kTextPlacedIdentical = "相同委托刚刚已下单，是否再次下单？";

    void okPressed() override;
    void Tradeplaceorder();

protected:
    void resizeEvent(QResizeEvent* event) override;

public:
    void relayout() override;

private:
    // Asked when an equal order is still out, its outcome unknown, or placed a moment ago: true to send this
    // one as well.
    static bool sameOrderAgainConfirmed(std::string_view question);

    // The same-order question shows.
    bool m_asking = false;
    bool m_simulated = false;
    bool m_stopLoss = false;
    bool m_detailFees = true;
    bool m_totalFees = true;
    std::shared_ptr<ReqOrderFee> m_order;
    std::shared_ptr<const ResQueryTradeFee> m_fee;
    TradeConfirmSending::Pending::Completion m_completion;
    std::shared_ptr<TradeRecentPlacements> m_placements;
};

}  // namespace kq
