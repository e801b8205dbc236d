#pragma once

#include "features/trade/ui/TradeConfirmFormView.h"

#include <memory>

namespace kq {

class ReferencePort;
class TradeStuctData;

// The cancel-order confirmation form: one open order read-only, the trade-password row, OK and Cancel. OK
// checks the password, sends one cancel request for the whole order and closes at once. Main thread only.
class CancelOrderConfirmView : public TradeConfirmFormView {
public:
    // Names the order's security from `reference`'s security master (required).
    CancelOrderConfirmView(bool simulated, std::shared_ptr<const ReferencePort> reference,
                           TradeInstancetype& sessions, TradeConfirmSending::Outlet outlet,
                           QWidget* parent = nullptr);

    void loadData(std::shared_ptr<TradeStuctData> order);
    void layoutWithStopLoss(bool stopLoss);
    const std::shared_ptr<TradeStuctData>& data() const { return m_data; }

    void okPressed() override;
    void TradeConfirmOKClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

public:
    void relayout() override;

private:
    std::shared_ptr<const ReferencePort> m_reference;
    bool m_simulated = false;
    bool m_stopLoss = false;
    std::shared_ptr<TradeStuctData> m_data;
};

}  // namespace kq
