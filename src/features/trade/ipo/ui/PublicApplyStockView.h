#pragma once

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/trade/ipo/core/IpoPublicOfferForm.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "trade/messages/ResEIpoDetailList.h"
#include "trade/messages/TradeStuctData.h"

class QRadioButton;
class QTableWidget;
class QResizeEvent;

namespace kq {

class KQLineView;
class KQMyCheckBox;
class KQMyScrollView;
class NSBackgroundTextField;
class NSHighLightButton;
class NSLabel;

// The public-offer application form: the offer's code and name, the funds and the largest tier they pay for,
// the broker's quantity and financing tiers, and a tier financed by amount or by ratio with the own funds
// that remain. OK and Cancel go to the window. Main thread.
class PublicApplyStockView : public QWidget {
public:
    // How an offer without a name of its own is named.
    void setNames(TradeNameLookup names) { m_names = std::move(names); }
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
    KQMyScrollView* tableViewScrollView() const { return m_tiersScroll; }
    KQMyScrollView* tableViewScrollViewrate() const { return m_ratesScroll; }
    KQMyCheckBox* isscaleButton() const { return m_financing; }
    QRadioButton* financingmoneyButton() const { return m_byAmount; }
    QRadioButton* maxfinanscaleButton() const { return m_byRatio; }
    NSBackgroundTextField* mTextfinancingmoney() const { return m_loanAmount; }
    NSBackgroundTextField* mTextfinanscale() const { return m_ratio; }
    NSBackgroundTextField* mTextmyselfmoney() const { return m_ownFunds; }
    NSBackgroundTextField* mTextMaxVolume() const { return m_maxVolume; }
    NSHighLightButton* tradeOKButton() const { return m_ok; }
    NSHighLightButton* tradeCancleButton() const { return m_cancel; }
    NSLabel* mTextmaxfinanscale() const { return m_maxRatio; }

    // The cancel and confirm buttons' distance from the bottom edge; every other control keeps its place
    // from the top-left corner.
    static constexpr int kButtonsFromBottom = 35;
    // The confirm button's fill, the same in every skin (no theme key holds it).
    static inline const QColor kOKFill{0x2A, 0x7E, 0xE1};
    // The width the form's controls take with the captions and tables as wide as their words need (the
    // Part's 640 points in Chinese); the window opens at least this wide.
    int preferredWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    NSLabel* caption(const char* key, const QRect& frame);
    KQMyScrollView* tableScrollView(QTableWidget* table, const QRect& frame);
    NSBackgroundTextField* valueBox(const QRect& frame);
    void placeButtons();
    void layoutControls();
    static int captionNeed(const NSLabel* label);
    static std::vector<int> columnNeeds(QTableWidget* table);
    static int tableNeed(QTableWidget* table);
    static void sizeColumns(QTableWidget* table, int width);
    void idneedcaleaction();
    void ChooseShowOrder(bool byRatio);
    void show(const IpoPublicOfferForm::Fields& fields);
    IpoPublicOfferForm::Mode mode() const;

    std::shared_ptr<TradeStuctData> m_data;
    std::shared_ptr<TradeEIPOData> m_ipoData;
    ResEIpoDetailList::Tiers m_dataSource;
    NSBackgroundTextField* m_availMoney = nullptr;
    NSBackgroundTextField* m_maxVolume = nullptr;
    NSBackgroundTextField* m_code = nullptr;
    NSBackgroundTextField* m_name = nullptr;
    NSBackgroundTextField* m_volume = nullptr;
    NSBackgroundTextField* m_applyAmount = nullptr;
    NSBackgroundTextField* m_loanAmount = nullptr;
    NSLabel* m_maxLoan = nullptr;
    NSLabel* m_maxRatio = nullptr;
    NSBackgroundTextField* m_ratio = nullptr;
    NSBackgroundTextField* m_ownFunds = nullptr;
    NSBackgroundTextField* m_chargeFee = nullptr;
    NSBackgroundTextField* m_maxApply = nullptr;
    NSBackgroundTextField* m_multiple = nullptr;
    KQMyCheckBox* m_financing = nullptr;
    QRadioButton* m_byAmount = nullptr;
    QRadioButton* m_byRatio = nullptr;
    QTableWidget* m_tiers = nullptr;
    QTableWidget* m_rates = nullptr;
    KQMyScrollView* m_tiersScroll = nullptr;
    KQMyScrollView* m_ratesScroll = nullptr;
    NSHighLightButton* m_ok = nullptr;
    NSHighLightButton* m_cancel = nullptr;
    // The left column's captions with the widths the Part gives them, row by row.
    std::vector<std::pair<NSLabel*, int>> m_captions;
    NSLabel* m_percent = nullptr;
    NSLabel* m_maxApplyCaption = nullptr;
    NSLabel* m_multipleCaption = nullptr;
    std::array<KQLineView*, 4> m_rules{};
    int m_rightEdge = 0;
    int m_buttonsLeft = 0;
    TradeNameLookup m_names = TradeNameLookup::withoutSecurities();
};

}  // namespace kq
