#pragma once

#include "features/stockdetail/ui/DetailPanel.h"
#include "marketdata/quotes/SecurityQuoteFeed.h"
#include "ui/ViewController.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

class AppSetting;
class AppUser;
class MarketDataPort;

// The one-line strip of a dual-listed security: the other line of the pair with its last price and change,
// and the premium of the H price over the A price at the pair file's exchange rate. A click asks for the
// other line.
class KQStockDetailOf_AH_View : public QWidget {
public:
    // For `user` (the signed-in one) in the language of `setting`; both outlive the strip.
    KQStockDetailOf_AH_View(const AppUser& user, const AppSetting& setting, QWidget* parent = nullptr);

    void showDataWithA(const std::optional<SecurityQuote>& a, const std::optional<SecurityQuote>& h,
                       const std::string& code);
    // Empties the texts and forgets the code, so a click asks for nothing.
    void clean();
    // Called with the partner's code when the strip is clicked.
    void setPartnerAction(std::function<void(const std::string& code)> action) { m_action = std::move(action); }

    const QString& labelText() const { return m_label; }
    const QString& priceText() const { return m_price; }
    const QString& percentText() const { return m_percent; }
    const QString& premiumText() const { return m_premium; }
    const QColor& priceColor() const { return m_priceColor; }
    const QColor& premiumColor() const { return m_premiumColor; }

    // The premium as drawn in `room` points: `font` shrinks first, then the decimals go; never the sign or
    // the unit.
    static QString fittedPremium(const QString& premium, int room, QFont& font);
    // (H × rate ÷ A − 1) × 100 in single precision, as the pair screens compute it.
    static float premium(float aPrice, float hPrice, float hkdRate);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    const AppUser& m_user;
    const AppSetting& m_setting;
    std::string m_stockCode;
    QString m_label;
    QString m_price;
    QString m_percent;
    QString m_premium;
    QColor m_priceColor;
    QColor m_premiumColor;
    bool m_hover = false;
    std::function<void(const std::string&)> m_action;
};

// The A/H strip's card: finds the pair of the page's security, shows the cached quotes of both lines,
// asks for a snapshot of both and keeps both lines' quote channels (6) open while on screen. A security
// without a pair collapses the strip and closes the previous pair's channels.
class KQStockDetailOf_AH_ViewController : public ViewController, public DetailPanel {
public:
    static constexpr double kHigh = 25;

    // For `user` (the signed-in one) in the language of `setting`; both outlive the strip.
    KQStockDetailOf_AH_ViewController(bool hiddenKline, std::shared_ptr<MarketDataPort> port,
                                      const AppUser& user, const AppSetting& setting);
    ~KQStockDetailOf_AH_ViewController() override;

    QWidget* panelView() override { return view(); }
    double high() const override { return m_high; }
    void onItemChangeWithStockCode(const std::string& code) override;
    void _viewWillAppear() override { appear(); }
    void _viewWillDisappear() override { disappear(); }

    // The partner chosen by a click; the host switches the page (or the main screen) to it.
    void setChangeStockAction(std::function<void(const std::string& code)> action);
    bool hiddenKline() const { return m_hiddenKline; }
    const std::string& stockCodeA() const { return m_stockCodeA; }
    const std::string& stockCodeH() const { return m_stockCodeH; }
    KQStockDetailOf_AH_View* ahView() { return m_view; }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewWillAppear() override { appear(); }
    void viewWillDisappear() override { disappear(); }

private:
    void appear();
    void disappear();
    void onUpdateCmd();
    void onReceiveLastSnapShot(const SecurityQuote& quote);
    void reloadData();

    const bool m_hiddenKline;
    const AppUser& m_user;
    const AppSetting& m_setting;
    std::shared_ptr<SecurityQuoteFeed> m_feed;
    double m_high = kHigh;
    bool m_appeared = false;
    std::string m_stockCode;
    std::string m_stockCodeA;
    std::string m_stockCodeH;
    std::optional<SecurityQuote> m_reportA;
    std::optional<SecurityQuote> m_reportH;
    KQStockDetailOf_AH_View* m_view = nullptr;
    std::function<void(const std::string&)> m_changeStock;
};

}  // namespace kq
