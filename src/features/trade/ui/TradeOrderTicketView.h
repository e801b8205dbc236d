#pragma once

#include "platform/NotificationCenter.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "features/trade/core/TradeOrderTicket.h"
#include "features/trade/ui/TradeCodeSearch.h"
#include "features/trade/ui/TradeLoginOpener.h"

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace kq {

class AppSetting;
class AppUser;
class DrawnCaptions;
class MarketDataPort;
class TradeOrderTicketStepperField;
class TradeOrderTicketView;
class XQButton;

// The ticket's prompts and questions as the screens show them: the transient prompt, the question panel,
// the repeat-guard alert and the step tips. Tests replace the modal ones.
class TradeOrderTicketViewPresenter : public TradeOrderTicketPresenter {
public:
    void attach(TradeOrderTicketView* view) { m_view = view; }
    TradeOrderTicketView* view() const { return m_view; }

    void showError(const std::string& text) override;
    void showTip(const std::string& text, bool price) override;
    bool ask(const std::string& content) override;
    void showRepeatWarning() override;
    bool askAfterFeeFailure(const std::string& message) override;
    void showLoginNeeded(const std::string& org) override;
    void ticketChanged() override;

private:
    QPointer<TradeOrderTicketView> m_view;
};

// The order ticket's controls over the ticket's rules: side tabs, market and price-type lists, code entry,
// price, stop-loss and quantity steppers with their menus, the limit, maximum and amount rows and the order
// button. The arrangement is chosen once, when the ticket is built: English for the English interface, the
// standard one otherwise, with the cash and margin rows of the broker "JQW".
class TradeOrderTicketView : public QWidget {
public:
    enum class Arrangement { Standard, English, JQW };

    // The fixed colours of the two sides, whatever the skin or the red/green convention.
    static inline const QColor kBuyColor{237, 78, 70};
    static inline const QColor kSellColor{48, 143, 255};
    static constexpr int kStandardWidth = 200;
    static constexpr int kEnglishWidth = 232;

    // The captions and figures that only show a text: the ticket draws them itself.
    enum class Caption {
        BuySell,
        Market,
        Type,
        Code,
        Name,
        Price,
        StopLoss,
        Quantity,
        MaxBuy,
        MaxSell,
        MaxBuyValue,
        MaxSellValue,
        Cash,
        Margin,
        CashValue,
        MarginValue,
        Reference,
        ReferenceValue,
        LimitUp,
        LimitUpValue,
        LimitDown,
        LimitDownValue,
    };

    // What the program lends the ticket; any may be empty: typed codes only, the prompt to log in first,
    // and no confirmation opened (a ticket outside the trading window's environment).
    struct Lent {
        TradeCodeSearchMaker codeSearch;
        TradeLoginOpener openTradeLogin;
        std::shared_ptr<TradeOrderConfirmations> confirmations;
    };

    // The ticket reads its quotes through `port` (required) and sends to the sessions of `sessions` with the
    // account of `user`, the signed-in one; it is laid out and coloured as `settings` say.
    TradeOrderTicketView(QWidget* parent, std::shared_ptr<MarketDataPort> port, TradeInstancetype& sessions,
                         const AppUser& user, const AppSetting& settings,
                         std::shared_ptr<TradeOrderTicketViewPresenter> presenter = nullptr, Lent lent = {});
    ~TradeOrderTicketView() override;

    const std::shared_ptr<TradeOrderTicket>& ticket() const { return m_ticket; }
    Arrangement arrangement() const { return m_arrangement; }
    // The arrangement of a language and a broker, as the ticket chooses it when built.
    static Arrangement arrangementFor(uint64_t lang, const std::string& org);

    // A code typed into the code field (the full code): the host loads it through the window's selection.
    void onCodeChosen(std::function<void(const std::string&)> handler) { m_codeChosen = std::move(handler); }

    // Reads the ticket's state into the controls.
    void refresh();
    // Opens the lent trade-login panel for `org`; false when none was lent.
    bool openTradeLogin(const std::string& org) const;

    // The controls, for the host's layout and the tests.
    QPushButton* buyTab() const { return m_buyTab; }
    QPushButton* sellTab() const { return m_sellTab; }
    QComboBox* marketPopUp() const { return m_marketPopUp; }
    QComboBox* priceTypePopUp() const { return m_typePopUp; }
    QLineEdit* codeField() const { return m_codeField; }
    // The code entry's control: the lent search field, or the entry itself.
    QWidget* codeControl() const { return m_codeControl; }
    TradeOrderTicketStepperField* priceField() const { return m_price; }
    TradeOrderTicketStepperField* stopLossField() const { return m_stopLoss; }
    TradeOrderTicketStepperField* quantityField() const { return m_quantity; }
    // A caption's or figure's text, its rectangle in the ticket and whether it shows.
    QString captionText(Caption caption) const;
    QRect captionRect(Caption caption) const;
    // The font it is drawn in, and what a pointer resting on it shows.
    QFont captionFont(Caption caption) const;
    QString captionToolTip(Caption caption) const;
    bool captionShown(Caption caption) const;
    // The texts of the captions and figures that show.
    QStringList shownCaptions() const;
    XQButton* buyButton() const { return m_buyButton; }
    XQButton* sellButton() const { return m_sellButton; }
    // Whether a confirmed order, modify or cancel is still out: the order buttons then say they wait.
    bool isWaiting() const { return m_waiting; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void arrange();
    void fillMenus();
    void fillMarkets();
    void fillPriceTypes();
    bool handleKey(QLineEdit* field, int key);
    static bool isReturn(const QKeyEvent& key);
    void focusField(TradeOrderTicketStepperField* field);
    void chooseCode();
    void pickCode(const std::string& code, const std::string& name);
    void showLoadedCode();
    void showWaiting(bool waiting);
    void addCaption(Caption caption, const QString& text, const QColor& color, int pixels = 12);
    void setCaption(Caption caption, const QString& text);
    void placeCaption(Caption caption, int x, int y, int w, int h);
    void showCaption(Caption caption, bool shown);

    std::shared_ptr<TradeOrderTicketViewPresenter> m_presenter;
    const AppSetting& m_settings;
    Lent m_lent;
    std::shared_ptr<TradeOrderTicket> m_ticket;
    Arrangement m_arrangement = Arrangement::Standard;
    std::function<void(const std::string&)> m_codeChosen;
    bool m_refreshing = false;
    bool m_menusForBuy = true;
    bool m_waiting = false;
    // Return went down in the quantity field while it had the focus: its coming up places the order.
    bool m_returnDown = false;
    ObserverToken m_outstanding;
    std::unique_ptr<DrawnCaptions> m_captions;

    QPushButton* m_buyTab = nullptr;
    QPushButton* m_sellTab = nullptr;
    QComboBox* m_marketPopUp = nullptr;
    QComboBox* m_typePopUp = nullptr;
    QLineEdit* m_codeField = nullptr;
    QWidget* m_codeControl = nullptr;
    std::function<void(uint64_t)> m_setSearchFilter;
    uint64_t m_searchFilter = 0;
    TradeOrderTicketStepperField* m_price = nullptr;
    TradeOrderTicketStepperField* m_stopLoss = nullptr;
    TradeOrderTicketStepperField* m_quantity = nullptr;
    XQButton* m_buyButton = nullptr;
    XQButton* m_sellButton = nullptr;
};

}  // namespace kq
