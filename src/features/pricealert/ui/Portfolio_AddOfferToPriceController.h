#pragma once

#include "foundation/PriceAlertForm.h"
#include "marketdata/quotes/SecurityQuote.h"
#include "ui/ViewController.h"
#include "ui/controls/SearchPopoverShowViewController.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kq {

class AddOfferToPriceQuote;
class MarketDataPort;
class ReferencePort;
class NSBackgroundTextField;
class NSHighLightButton;
class NSLabel;
class Popover;
class XQSearchField;

// The add-alert page of the price-alert pane: a security found by code, pinyin or name in a results popover
// (or handed over by the pane), its quote line, and the three thresholds with their switches, the frequency
// and confirm and cancel. Confirm checks the prices against the quote shown and hands the alert to the
// engine; cancel with every threshold empty deletes the security's stored alert. Main thread only.
class Portfolio_AddOfferToPriceController : public ViewController,
                                            private SearchPopoverShowViewControllerDelegate {
public:
    static constexpr int kTagOnceADay = 101;
    static constexpr int kTagOnlyOnce = 102;
    static constexpr int kPopoverSize = 230;

    // Over the market-data port (required).
    explicit Portfolio_AddOfferToPriceController(std::shared_ptr<MarketDataPort> port);
    ~Portfolio_AddOfferToPriceController() override;

    // Every cancel; the pane turns to its history page.
    void setCancelHandler(std::function<void()> handler) { m_onCancel = std::move(handler); }
    // Whether the signed-in user may see a security's quote (by default the market-data rights' rule).
    void setMayShowQuote(std::function<bool(const std::string&)> rule) { m_mayShowQuote = std::move(rule); }

    // Makes `code` (a full code, "E00700") the form's security and asks for its quote.
    void onItemChangeWithStockCode(const std::string& code);
    // Shows a quote and pre-fills the security's stored alert; "--" for a quote the user may not see.
    void showData(const std::optional<SecurityQuote>& quote);

    // The search as the user types; Return, Up and Down in the search field.
    void searchActionWithText(const QString& text);
    bool showSearchPopView();
    enum class Command { InsertNewline, MoveUp, MoveDown };
    bool doCommandBySelector(Command command);
    void getSelectIndexOfTableView(int64_t row) override;

    void upTObuttonAction();
    void downTObuttonAction();
    void dayED_TObuttonAction();
    void actionTObuttonAction(QRadioButton* sender);
    void sureButtonAction();
    void canelButtonAction();

    const std::string& itemCode() const { return m_itemCode; }
    const std::string& mStockCode() const { return m_mStockCode; }
    bool isHavedShow() const { return m_isHavedShow; }

    XQSearchField* searchField() const { return m_searchField; }
    QLabel* nameField() const { return m_nameField; }
    QLabel* upORdownField() const { return m_upORdownField; }
    QLabel* EDduField() const { return m_EDduField; }
    QLabel* codeField() const { return m_codeField; }
    QCheckBox* upTObutton() const { return m_upTObutton; }
    QCheckBox* downTObutton() const { return m_downTObutton; }
    QCheckBox* dayED_TObutton() const { return m_dayED_TObutton; }
    NSBackgroundTextField* upTOField() const { return m_upTOField; }
    NSBackgroundTextField* downTOField() const { return m_downTOField; }
    NSBackgroundTextField* dayED_TOField() const { return m_dayED_TOField; }
    QRadioButton* chooseTObutton1() const { return m_chooseTObutton1; }
    QRadioButton* chooseTObutton2() const { return m_chooseTObutton2; }
    NSHighLightButton* sureButton() const { return m_sureButton; }
    NSHighLightButton* canelButton() const { return m_canelButton; }
    NSLabel* chooseField() const { return m_chooseField; }
    QLabel* redNotic() const { return m_redNotic; }
    Popover* stockSearchPopover() const { return m_stockSearchPopover.get(); }
    SearchPopoverShowViewController* mSearchPopoverShowViewController() const { return m_results.get(); }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showName(const QString& name);
    void elideName();
    class View;

    QLineEdit* entryOf(QCheckBox* box) const;
    QCheckBox* boxOf(const QLineEdit* field) const;
    // Every assignment of a box's state runs the confirm-button rule.
    void setBoxState(QCheckBox* box, bool on);
    void observeBoxState();
    void boxAction(QCheckBox* box);
    void priceTextDidChange(QLineEdit* field);
    void resetInputs();
    void preFill(const PriceAlertRecord& alert);
    void layoutSubViews();

    // The security master the search reads.
    std::shared_ptr<const ReferencePort> m_reference;
    std::shared_ptr<AddOfferToPriceQuote> m_quote;
    std::function<void()> m_onCancel;
    std::function<bool(const std::string&)> m_mayShowQuote;

    std::string m_itemCode;
    std::string m_mStockCode;
    std::optional<SecurityQuote> m_saveQuote;
    bool m_isHavedShow = false;
    // The security whose stored alert the inputs were last filled from: a later quote of it leaves the user's
    // edits alone, another security's stored alert fills them again.
    std::string m_preFilledCode;

    std::unique_ptr<SearchPopoverShowViewController> m_results;
    std::unique_ptr<Popover> m_stockSearchPopover;

    QPointer<QWidget> m_root;
    XQSearchField* m_searchField = nullptr;
    QLabel* m_nameField = nullptr;
    // The whole name: the field's width is fixed, so a longer one shows cut with the whole as its tip.
    QString m_name;
    QLabel* m_upORdownField = nullptr;
    QLabel* m_EDduField = nullptr;
    QLabel* m_codeField = nullptr;
    QCheckBox* m_upTObutton = nullptr;
    NSBackgroundTextField* m_upTOField = nullptr;
    QCheckBox* m_downTObutton = nullptr;
    NSBackgroundTextField* m_downTOField = nullptr;
    QCheckBox* m_dayED_TObutton = nullptr;
    NSBackgroundTextField* m_dayED_TOField = nullptr;
    NSLabel* m_chooseField = nullptr;
    QRadioButton* m_chooseTObutton1 = nullptr;
    QRadioButton* m_chooseTObutton2 = nullptr;
    NSHighLightButton* m_sureButton = nullptr;
    NSHighLightButton* m_canelButton = nullptr;
    QLabel* m_redNotic = nullptr;
    QWidget* m_line1 = nullptr;
    QWidget* m_line2 = nullptr;
};

}  // namespace kq
