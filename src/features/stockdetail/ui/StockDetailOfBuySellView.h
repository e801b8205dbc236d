#pragma once

#include "features/stockdetail/ui/StockDetailOfBuySellTableCell.h"
#include "marketdata/model/records/BuyOrSellBean.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

struct DetailQuote;
class NSSelectedButton;
class NSTrackingButton;
class PercentView;
class StockDetailOfBuySellViewChooseDController;

// The older ladder's body: bid and ask titles with the diagnosis link and the level button, the buy/sell
// ratio bar, and a row per level in force, the bid side left and the ask side right. The level choice is the
// user's stored depth choice, one for every security type; the button steps it where the type allows a
// choice and tells the other cards. Main thread.
class StockDetailOfBuySellView : public QWidget {
public:
    // Posted with the newly chosen level count as "object" ("1", "5" or "10"); the key-figures card and
    // the detail page observe it.
    static constexpr std::string_view kDangweiChangeNotification = "stockBuySelDangweichange";
    static constexpr int kTitleHeight = 20;
    static constexpr int kRatioHeight = 20;
    static constexpr int kRowHeight = StockDetailOfBuySellTableCell::kRowHeight;
    static constexpr int kLevelButtonSide = 13;
    static constexpr int kMaxRows = 10;
    static constexpr double kFontSize = 12;

    // For `user` (the signed-in one) with the skin of `setting`; both outlive the view.
    StockDetailOfBuySellView(const AppUser& user, const AppSetting& setting, QWidget* parent = nullptr);
    ~StockDetailOfBuySellView() override;

    void changeStockItem(const std::string& stockCode, int32_t stockType);
    // Rebuilds the rows and the bar from the record; a record without volume leaves both as they were.
    void showL5L1L10Data(const std::shared_ptr<const DetailQuote>& record, int32_t stockType);
    void removeDataSource();

    // The levels in force: 1, 5, 10, or 0 for a type without a ladder. The observer hears every setting.
    int32_t numberD() const { return m_numberD; }
    void setNumberDObserver(std::function<void()> observer) { m_numberDObserver = std::move(observer); }

    void changeD();
    void changeDangweiButton();
    void initDImage();
    void saveDangweiWithD(int32_t levels);
    void chooseButtonAction();
    // Opens the security's diagnosis through the shell, which checks the user's Hong Kong rights first.
    void diagnoseButtonAction();
    // Unset, the link stays hidden.
    void setDiagnoseAction(std::function<void(const std::string& code)> action) {
        m_diagnoseAction = std::move(action);
    }
    StockDetailOfBuySellViewChooseDController* mStockChosePopoverController();

    // The user's rights for the rows; the signed-in user's unless set.
    void setRights(const StockDetailOfBuySellTableCell::Rights& rights);

    const std::vector<BuyOrSellBean>& dataSource() const { return m_dataSource; }
    const std::string& mStockCode() const { return m_stockCode; }
    int32_t dataType() const { return m_dataType; }
    bool isAnpan() const { return m_anpan; }
    NSSelectedButton* chooseButton() const { return m_chooseButton; }
    // The themed image key the level button shows ("档位5").
    const std::string& chooseButtonImage() const { return m_chooseButtonImage; }
    NSTrackingButton* diagnoseButton() const { return m_diagnoseButton; }
    PercentView* percentView() const { return m_percentView; }
    // Row `row` (from 0) of the bid or the ask column.
    StockDetailOfBuySellTableCell* cell(int row, bool bid) const;
    // The rows the table shows.
    int numberOfRows() const { return static_cast<int>(m_dataSource.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setNumberD(int32_t levels);
    void setChooseButtonImage(int32_t levels);
    bool hasChoice() const;
    void reloadData();
    void layoutRows();

    const AppUser& m_user;
    NSSelectedButton* m_chooseButton = nullptr;
    NSTrackingButton* m_diagnoseButton = nullptr;
    PercentView* m_percentView = nullptr;
    QWidget* m_table = nullptr;
    std::array<StockDetailOfBuySellTableCell*, 2 * kMaxRows> m_cells{};
    std::unique_ptr<StockDetailOfBuySellViewChooseDController> m_chooser;
    std::function<void()> m_numberDObserver;
    std::function<void(const std::string& code)> m_diagnoseAction;
    std::function<int64_t()> m_hkAuthority;
    std::string m_chooseButtonImage = "档位5";
    int32_t m_numberD = 0;
    std::shared_ptr<const DetailQuote> m_itemReportdataSource;
    bool m_anpan = false;
    std::string m_stockCode;
    std::vector<BuyOrSellBean> m_dataSource;
    int32_t m_dataType = 0;
};

}  // namespace kq
