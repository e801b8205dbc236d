#pragma once

#include "platform/NotificationCenter.h"
#include "ui/KQBaseView.h"

#include <QFont>
#include <QRect>
#include <QRegion>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QLabel;

class QToolButton;

namespace kq {

struct DetailQuote;
class AppSetting;
class AppUser;
class NSSelectedButton;
class KQShareButton;
class NSRefreshButton;
struct QuoteHeaderBadges;
struct StockBaseInfor;
class XQButton;

// The quote header's drawing: name and display code, the last price with its change and change in percent
// in the colour of the change, the trading status and the time of the last quote. US-withheld prices show
// "--". Texts are cleared by removeDataSource(); a new security resets the name line. A move of the last
// price flashes the price's background in the rise or fall colour; a Hong Kong future shows the day/night
// switch while the night session is open.
class StockDetailOfNominalPriceView : public KQBaseView {
public:
    // The user's watchlist as the header needs it; add and remove answer whether the change was made.
    struct Watchlist {
        std::function<bool(const std::string& code)> contains;
        std::function<bool(const std::string& code)> add;
        std::function<bool(const std::string& code)> remove;
    };

    // For `user` (the signed-in one) in the language of `setting`; both outlive the view.
    StockDetailOfNominalPriceView(const AppUser& user, const AppSetting& setting, QWidget* parent = nullptr);
    ~StockDetailOfNominalPriceView() override;

    // The card settings button; selected while the settings panel is open.
    NSSelectedButton* buttonViewSetting() const { return m_buttonViewSetting; }
    void setSettingAction(std::function<void()> action);
    // The broker-queue button, shown for a Hong Kong security.
    QToolButton* dalishiButton() const { return m_dalishiButton; }
    void setDalishiAction(std::function<void()> action);

    static constexpr const char* kUnknownSecurityText = "代码表中暂无该证券";
    void changeStockItem(const StockBaseInfor* record, const std::string& code);
    // The watchlist button works once a watchlist is set; until then it stays unselected and does nothing.
    void setWatchlist(Watchlist watchlist);
    NSSelectedButton* buttonViewAddOrDelete() const { return m_buttonViewAddOrDelete; }
    void AddOrDeleteAction();
    // The grey-market line: "暗盘：" and the venue; an empty venue hides it.
    void showAnPanInfo(const QString& venue);
    QLabel* tipsLabel() const { return m_tipsLabel; }
    void showData(const DetailQuote& quote, bool withheld);
    void removeDataSource();
    // The trading status of a status push; kept until the next one or a report with a market state.
    void setStatusText(const QString& status);
    void showNight(bool night);

    // The notification a click on the day/night switch posts: object "0" to show the day, "1" the night.
    static constexpr const char* kNightNotification = "QiHuoNotificationRight";
    NSSelectedButton* nightSwitch() const { return m_buttonViewQiHuo; }
    // Beside the night switch, in the public edition only (null otherwise).
    KQShareButton* shareButton() const { return m_shareButton; }
    // The badges of the bottom row, from the left: connect, margin trading, short selling, the other line of
    // an A+H pair and the STAR board. A badge without its image shows nothing and takes no room.
    void changeIconState(const QuoteHeaderBadges& badges);
    XQButton* connectBadge() const { return m_imgeView1; }
    XQButton* marginBadge() const { return m_imgeView2; }
    XQButton* shortSellBadge() const { return m_imgeView3; }
    XQButton* ahBadge() const { return m_imgeView4; }
    XQButton* keButton() const { return m_keButton; }
    // Volatility control, closing auction and pre-opening: decided by every report shown, from the STAR
    // badge's place on.
    XQButton* vcmBadge() const { return m_buttonView_VCM; }
    XQButton* casBadge() const { return m_buttonView_CAS; }
    XQButton* posBadge() const { return m_buttonView_POS; }
    int32_t connectTag() const { return m_connectTag; }
    // A badge click: the market-lists block to show ("hgt", "hhsgt", "013001", "013002" or "B688"), and the
    // other line of the pair to change to.
    void setBadgeActions(std::function<void(const std::string& block)> openBlock,
                         std::function<void(const std::string& code)> openOtherLine);
    void tongTOMarket();
    void rongTOMarket();
    void guTOMarket();
    void tongTOMarket4();
    void keButtonAction();

    // The refresh button and the time of the last refresh at the right of the name line, shown only in a
    // new header: every change of security, re-login and system reset hide them.
    NSRefreshButton* refreshButton() const { return m_bloueReflshButton; }
    QLabel* refreshTimeLabel() const { return m_reflshDateTime; }
    void updateState();
    // Stamps the refresh time and spins the button for a second; requests nothing.
    void refreshAction();
    void ShowRefreshTime();
    // The button's click: refreshAction, then the page refreshes its cards and panes.
    void clickBloueReflshButton();

    // The flash behind the price: 0.4 s to the colour and 0.4 s back to clear; a new move restarts it.
    const FlashAnimation& priceFlash() const { return m_flash; }

    const QString& nameText() const { return m_name; }
    const QString& codeText() const { return m_code; }
    const QString& priceText() const { return m_price; }
    // The two figures beside the price, upper and lower: an index's change then its percentage, every other
    // security's percentage then its change.
    const QString& changeText() const { return m_change; }
    const QString& percentText() const { return m_percent; }
    // "MM/dd HH:mm:ss" of the latest quote.
    const QString& timeText() const { return m_time; }
    const QString& statusText() const { return m_status; }
    // The colour key of the price line: "g-riseColor", "g-fallColor" or "g-appColor".
    const std::string& priceColorKey() const { return m_priceColorKey; }

    // Where the name line, the date and the status are drawn, each clear of the buttons beside it.
    QRect nameLineRect() const { return nameLine().rect; }
    QFont nameLineFont() const { return nameLine().font; }
    QString nameLineText() const { return nameLine().text; }
    QRect dateLineRect() const;
    QRect statusLineRect() const;
    // The status's and the date's font: smaller where the room between the badges and the buttons is short.
    QFont dateLineFont() const;
    // Where the price, the change and the percent are drawn.
    static QRect priceRect();
    static QRect changeRect();
    static QRect percentRect();
    // The status and the date together.
    QRegion bottomLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const AppUser& m_user;
    const AppSetting& m_setting;
    struct TextLine {
        QRect rect;
        QFont font;
        QString text;
    };
    TextLine nameLine() const;
    QFont nameLineFontOfSize(int pixels) const;
    // Where the badges and the night switch end, 0 without any; where the date must end, left of the buttons.
    int badgesEnd() const;
    int dateLineRight() const;
    void layoutBadges();
    // Which of the session badges show, a bit each.
    int sessionBadgesShown() const;
    void layoutRefreshTime();
    void fitTips();
    void showSessionBadges(const DetailQuote* quote);
    void nightAction();
    void updateWatchlistButton(bool onlyWhenUnselected);
    void nightSwitchClicked();

    QString m_name;
    QString m_code;
    QString m_price;
    QString m_change;
    QString m_percent;
    QString m_status;
    // The grey-market line's whole text; the label shows what its width keeps.
    QString m_tips;
    QString m_time;
    QRegion m_bottomLinePainted;  // where the last paint drew the status and the date
    std::string m_priceColorKey = "g-appColor";
    float m_oldNominal = 0;
    // The quote time of the date line (hhmmss); 0 before the first quote of the security.
    int32_t m_quoteTime = 0;
    int32_t m_quoteDate = 0;  // of the date line (yyyymmdd)
    bool m_isIndex = false;
    FlashAnimation m_flash;
    NSSelectedButton* m_buttonViewSetting = nullptr;
    NSSelectedButton* m_buttonViewQiHuo = nullptr;
    NSSelectedButton* m_buttonViewAddOrDelete = nullptr;
    KQShareButton* m_shareButton = nullptr;
    QToolButton* m_dalishiButton = nullptr;
    QLabel* m_tipsLabel = nullptr;
    XQButton* m_imgeView1 = nullptr;
    XQButton* m_imgeView2 = nullptr;
    XQButton* m_imgeView3 = nullptr;
    XQButton* m_imgeView4 = nullptr;
    XQButton* m_keButton = nullptr;
    XQButton* m_buttonView_VCM = nullptr;
    XQButton* m_buttonView_CAS = nullptr;
    XQButton* m_buttonView_POS = nullptr;
    NSRefreshButton* m_bloueReflshButton = nullptr;
    QLabel* m_reflshDateTime = nullptr;
    int32_t m_connectTag = 0;
    std::string m_ahTarget;
    std::function<void(const std::string& block)> m_openBlock;
    std::function<void(const std::string& code)> m_openOtherLine;
    std::string m_stockCode;
    bool m_hasRecord = false;
    Watchlist m_watchlist;
    ObserverToken m_addObserver;
    ObserverToken m_removeObserver;
    ObserverToken m_reLoginObserver;
    ObserverToken m_resetObserver;
};

}  // namespace kq
