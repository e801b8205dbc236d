#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "features/trade/ipo/core/IpoPublicOfferForm.h"
#include "trade/messages/ResEIpoDetailList.h"
#include "trade/messages/TradeStuctData.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QResizeEvent;

namespace kq {

// The public-offer application form: the offer's code and name, the funds and the largest tier they pay for,
// the broker's quantity and financing tiers, and a tier financed by amount or by ratio with the own funds
// that remain. OK and Cancel go to the window. Main thread.
class PublicApplyStockView : public QWidget {
public:
    explicit PublicApplyStockView(QWidget* parent = nullptr);

    // OK pressed: the window checks and sends.
    std::function<void()> confirmClicked;
    std::function<void()> cancelClicked;

    // The offer's row with the session's latest detail and the cash record of its currency (none when the
    // session has none).
    void loadNewStockDetailinfor(std::shared_ptr<TradeStuctData> record, const ResEIpoDetailList* detail,
                                 const TradeStuctData* cash);
    void LoadChooseData(int row);

    const std::shared_ptr<TradeStuctData>& data() const { return m_data; }
    const TradeEIPOData* ipoData() const { return m_ipoData.get(); }
    bool financing() const;
    IpoPublicOfferForm::Fields fields() const;
    std::string stockCode() const;

    QTableWidget* tableView() const { return m_tiers; }
    QTableWidget* tableViewrate() const { return m_rates; }
    QCheckBox* isscaleButton() const { return m_financing; }
    QRadioButton* financingmoneyButton() const { return m_byAmount; }
    QRadioButton* maxfinanscaleButton() const { return m_byRatio; }
    QLineEdit* mTextfinancingmoney() const { return m_loanAmount; }
    QLineEdit* mTextfinanscale() const { return m_ratio; }
    QLineEdit* mTextmyselfmoney() const { return m_ownFunds; }
    QLineEdit* mTextMaxVolume() const { return m_maxVolume; }
    QPushButton* tradeOKButton() const { return m_ok; }
    QPushButton* tradeCancleButton() const { return m_cancel; }
    QLabel* mTextmaxfinanscale() const { return m_maxRatio; }

    // The cancel and confirm buttons' distance from the bottom edge; every other control keeps its place
    // from the top-left corner.
    static constexpr int kButtonsFromBottom = 35;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* caption(const char* key, const QRect& frame);
    QLineEdit* valueBox(const QRect& frame);
    void placeButtons();
    void idneedcaleaction();
    void ChooseShowOrder(bool byRatio);
    void show(const IpoPublicOfferForm::Fields& fields);
    IpoPublicOfferForm::Mode mode() const;

    std::shared_ptr<TradeStuctData> m_data;
    std::shared_ptr<TradeEIPOData> m_ipoData;
    ResEIpoDetailList::Tiers m_dataSource;
    QLineEdit* m_availMoney = nullptr;
    QLineEdit* m_maxVolume = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_volume = nullptr;
    QLineEdit* m_applyAmount = nullptr;
    QLineEdit* m_loanAmount = nullptr;
    QLabel* m_maxLoan = nullptr;
    QLabel* m_maxRatio = nullptr;
    QLineEdit* m_ratio = nullptr;
    QLineEdit* m_ownFunds = nullptr;
    QLineEdit* m_chargeFee = nullptr;
    QLineEdit* m_maxApply = nullptr;
    QLineEdit* m_multiple = nullptr;
    QCheckBox* m_financing = nullptr;
    QRadioButton* m_byAmount = nullptr;
    QRadioButton* m_byRatio = nullptr;
    QTableWidget* m_tiers = nullptr;
    QTableWidget* m_rates = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace kq
