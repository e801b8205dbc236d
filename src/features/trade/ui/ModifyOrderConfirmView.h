#pragma once

#include "features/trade/ui/TradeConfirmFormView.h"

#include <memory>

class QLineEdit;

namespace kq {

class MarketDataPort;
class ModifyOrderConfirmLimits;
class NSTradeTextField;
class TradeStuctData;

// The modify-order confirmation form: one open order read-only, the price and quantity steppers, a stop-loss
// order's stop price shown but not taken with a note that says so, the limit caption under the quantity, the
// trade-password row, OK and Cancel. OK checks the password and the inputs, sends one modify request and
// closes at once. Main thread only.
class ModifyOrderConfirmView : public TradeConfirmFormView {
public:
    // Reads the order's security through `port` (required).
    ModifyOrderConfirmView(bool simulated, std::shared_ptr<MarketDataPort> port, TradeInstancetype& sessions,
                           TradeConfirmSending::Outlet outlet, QWidget* parent = nullptr);
    ~ModifyOrderConfirmView() override;

    void loadData(std::shared_ptr<TradeStuctData> order);
    void layoutWithStopLoss(bool stopLoss);
    // The height of the stop price's note in a form `formWidth` wide, in the interface language.
    static int stopNoteHeight(int formWidth);

    NSTradeTextField* priceField() const { return m_price; }
    NSTradeTextField* stopLossField() const { return m_stop; }
    NSTradeTextField* quantityField() const { return m_quantity; }
    const std::shared_ptr<ModifyOrderConfirmLimits>& limits() const { return m_limits; }
    // A stop-loss order's stop price is being asked of the broker's list: its row came without one.
    bool isAskingStopLoss() const { return m_askingStopLoss; }

    void setPriceUpspread();
    void setPriceDownspread();
    void setVolUpspread();
    void setVolDownspread();
    // The checks before sending; false after showing why (or after the user declined to go on).
    bool checkPlaceOrder();

    void okPressed() override;
    void TradeConfirmOKClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    void relayout() override;

private:
    void stepPrice(bool up);
    void stepQuantity(bool up);
    // The order's stop price in the stop-loss field.
    void showStopLoss(const std::string& stop);
    void askStopLoss();
    void showTip(QWidget* field, const QString& text);
    void showCaption(const std::string& text, const QColor& colour, size_t captionChars);
    // Moves the focus as the arrow and tab keys ask.
    void moveFocus(QObject* from, bool down);

    bool m_simulated = false;
    std::shared_ptr<MarketDataPort> m_port;
    bool m_stopLoss = false;
    std::shared_ptr<TradeStuctData> m_order;
    std::shared_ptr<ModifyOrderConfirmLimits> m_limits;
    NSTradeTextField* m_price = nullptr;
    NSTradeTextField* m_stop = nullptr;
    NSTradeTextField* m_quantity = nullptr;
    int m_stopNoteHeight = 0;
    std::string m_oldPrice;
    int64_t m_oldQuantity = 0;
    bool m_askingStopLoss = false;
};

}  // namespace kq
