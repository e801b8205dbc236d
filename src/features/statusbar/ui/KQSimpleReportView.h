#pragma once

#include "features/statusbar/ui/SlideIn.h"
#include "ui/FlashAnimation.h"
#include "ui/KQBaseView.h"

#include <QColor>
#include <QString>

#include <memory>
#include <string>

namespace kq {

class AppUser;
class MarketDataPort;
class ReferencePort;
class SecurityQuoteFeed;

// The mini window's live quote: the security's name and display code over its last price and its change
// percentage and change, coloured by direction. The price flashes in the rise or fall tint when it moves;
// a new security slides in from below while the mini window's rotation runs. It keeps the shown security's
// push channel open while it is on screen. Main thread only.
class KQSimpleReportView : public KQBaseView {
public:
    static constexpr int kSlideMs = 600;
    static constexpr int kInsetTop = 3;
    static constexpr int kInsetLeft = 3;
    static constexpr int kInsetBottom = 3;
    static constexpr int kInsetRight = 20;
    static constexpr int kNameFontSize = 18;
    static constexpr int kPriceFontSize = 28;
    static constexpr int kChangeFontSize = 14;
    static constexpr int kCodeGap = 6;
    static constexpr int kChangeGap = 13;
    static constexpr int kNameRightRoom = 100;

    // Over the market-data port (required), for `user` (the signed-in one, which outlives the view); the mini
    // window hands on the figures it has as well.
    KQSimpleReportView(std::shared_ptr<MarketDataPort> port, const AppUser& user, QWidget* parent = nullptr);
    ~KQSimpleReportView() override;

    // The mini window's choice with the figures it has: the same security again changes nothing; another one
    // shows the given figures (no flash), moves the channel over and slides in when `animation`.
    void onItemChangeWithStockCode(const std::string& code, float price, float zde, float zdf,
                                   bool animation);
    // A security without figures at hand: the cache's, then the snapshot page's.
    void onItemChangeWithStockCode(const std::string& code);
    // Shows one quote of the shown security (a push or the snapshot page): flashes when the price moved.
    void showQuote(const std::string& code, float price, float zde, float zdf);

    const std::string& stockCode() const { return m_stockCode; }
    const QString& nameText() const { return m_name; }
    const QString& codeText() const { return m_code; }
    const QString& priceText() const { return m_priceText; }
    const QString& changeText() const { return m_changeText; }
    QColor trendColor() const { return m_trend; }
    const FlashAnimation& flash() const { return m_flash; }
    int slideOffset() const { return m_slide.offset(); }
    QRect priceRect() const;

    // On screen: subscribed, the snapshot asked for and the channel open.
    void play();
    void stop();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void addAnimation();

    // Names and rights read its security master.
    std::shared_ptr<const ReferencePort> m_reference;
    std::shared_ptr<SecurityQuoteFeed> m_feed;
    const AppUser& m_user;
    std::string m_stockCode;  // the security whose channel is open
    std::string m_shownCode;  // the security whose quote is drawn
    float m_price = 0;
    QString m_name;
    QString m_code;
    QString m_priceText;
    QString m_changeText;
    QColor m_trend;
    FlashAnimation m_flash;
    SlideIn m_slide{this, kSlideMs};
};

}  // namespace kq
