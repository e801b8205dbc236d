#pragma once

#include "foundation/PriceAlertForm.h"
#include "marketdata/quotes/SecurityQuoteFeed.h"
#include "ui/ViewController.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kq {

class AppUser;
class MarketDataPort;

// The price-alert form of one security: its name, display code, last price and change at the top, then the
// rise-to, fall-to and day-change entries behind their check boxes, the frequency choice, and the confirm
// and cancel buttons over a red notice line. The entries keep only what reads as a number; a failed check
// says why on the notice line and empties the entry at fault.
class StockDetailOfOfferTORemindView : public QWidget {
public:
    static constexpr int kWidth = 246;
    static constexpr int kHeight = 272;
    static constexpr int kTagOnceADay = 101;
    static constexpr int kTagOnlyOnce = 102;
    static inline const QColor kDarkGrey{0x33, 0x33, 0x33};

    // The mainland permission is `user`'s (the signed-in one, which outlives the form) unless set.
    explicit StockDetailOfOfferTORemindView(const AppUser& user, QWidget* parent = nullptr);

    void setService(std::shared_ptr<PriceAlertService> service) { m_service = std::move(service); }
    // Called when confirm or cancel is done with the form.
    void setCloseHandler(std::function<void()> handler) { m_onClose = std::move(handler); }
    // The user's right to see a mainland security's figures: false for an overseas user.
    void setMainlandPermission(std::function<bool()> permission) {
        m_mainlandPermission = std::move(permission);
    }

    // Shows a quote; the first one also copies `alert` into the entries.
    void showData(const std::optional<SecurityQuote>& quote, const std::optional<PriceAlertRecord>& alert);
    void removeDataSource();

    void sureButtonAction();
    void canelButtonAction();

    QLabel* nameField() const { return m_nameField; }
    QLabel* upORdownField() const { return m_upORdownField; }
    QLabel* codeField() const { return m_codeField; }
    QLabel* EDduField() const { return m_EDduField; }
    QCheckBox* upTObutton() const { return m_upTObutton; }
    QLineEdit* upTOField() const { return m_upTOField; }
    QCheckBox* downTObutton() const { return m_downTObutton; }
    QLineEdit* downTOField() const { return m_downTOField; }
    QCheckBox* dayED_TObutton() const { return m_dayED_TObutton; }
    QLineEdit* dayED_TOField() const { return m_dayED_TOField; }
    QRadioButton* chooseTObutton1() const { return m_chooseTObutton1; }
    QRadioButton* chooseTObutton2() const { return m_chooseTObutton2; }
    QPushButton* sureButton() const { return m_sureButton; }
    QPushButton* canelButton() const { return m_canelButton; }
    QLabel* redNotic() const { return m_redNotic; }
    const std::string& stockCode() const { return m_stockCode; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showName(const QString& name);
    void elideName();
    QLineEdit* entryOf(QCheckBox* box) const;
    // Every assignment of a box's state decides whether confirm may be pressed.
    void setBoxState(QCheckBox* box, bool on);
    void updateSureButton();
    void boxAction(QCheckBox* box);
    void textDidChange(QLineEdit* field);
    void textDidBeginEditing();
    void showNotice(const std::string& key);
    void setHeader(const QString& name, const QString& price, const QString& code, const QString& change,
                   const QColor& color);

    QLabel* m_nameField = nullptr;
    // The whole name: the field's width is fixed, so a longer one shows cut with the whole as its tip.
    QString m_name;
    QLabel* m_upORdownField = nullptr;
    QLabel* m_codeField = nullptr;
    QLabel* m_EDduField = nullptr;
    QCheckBox* m_upTObutton = nullptr;
    QLineEdit* m_upTOField = nullptr;
    QCheckBox* m_downTObutton = nullptr;
    QLineEdit* m_downTOField = nullptr;
    QCheckBox* m_dayED_TObutton = nullptr;
    QLineEdit* m_dayED_TOField = nullptr;
    QLabel* m_chooseField = nullptr;
    QRadioButton* m_chooseTObutton1 = nullptr;
    QRadioButton* m_chooseTObutton2 = nullptr;
    QPushButton* m_sureButton = nullptr;
    QPushButton* m_canelButton = nullptr;
    QLabel* m_redNotic = nullptr;
    QWidget* m_line1 = nullptr;
    QWidget* m_line2 = nullptr;

    bool m_isHavedShow = false;
    std::optional<SecurityQuote> m_saveQuote;
    std::string m_stockCode;
    std::shared_ptr<PriceAlertService> m_service;
    std::function<void()> m_onClose;
    std::function<bool()> m_mainlandPermission;
};

// The price-alert editor of one security: the form, kept live while it is on screen by the security's
// quote (one light report request and the quote channel), with the user's stored alert of the security.
class StockDetailOfOfferTORemind : public ViewController {
public:
    // For `user`, the signed-in one, which outlives the editor.
    StockDetailOfOfferTORemind(std::shared_ptr<PriceAlertService> service,
                               std::shared_ptr<MarketDataPort> port, const AppUser& user);
    ~StockDetailOfOfferTORemind() override;

    // Opens the editor of `code` in its own modal panel and returns when it closes.
    static void runForStock(const std::string& code, std::shared_ptr<PriceAlertService> service,
                            std::shared_ptr<MarketDataPort> port, const AppUser& user);

    void onItemChangeWithStockCode(const std::string& code);
    const std::string& stockCode() const { return m_stockCode; }
    StockDetailOfOfferTORemindView* remindView() { return m_view; }
    void setCloseHandler(std::function<void()> handler);

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void update();
    void showData(const std::optional<SecurityQuote>& quote);

    const AppUser& m_user;
    std::string m_stockCode;
    std::vector<PriceAlertRecord> m_priceNoticSeting;
    std::shared_ptr<PriceAlertService> m_service;
    std::shared_ptr<SecurityQuoteFeed> m_feed;
    StockDetailOfOfferTORemindView* m_view = nullptr;
    std::function<void()> m_onClose;
};

}  // namespace kq
