#pragma once

#include "features/trade/depth/core/DepthRows.h"
#include "features/trade/depth/core/TradingQuoteRights.h"
#include "marketdata/model/records/BuyOrSellBean.h"
#include "ui/DrawnCaptions.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QToolButton;

namespace kq {

struct QuoteSnapshot;
class TradingOfBuySell_MiniViewCell;
class XQButton;

// The trading window's depth panel: a three-line header (last price with its arrow, change and change in
// per cent, the price step, the click-to-quote button with the time of the last click quote, the five/ten
// switch), the ask side's share of the listed volume as a bar, and ten rows of ask and bid levels in one or
// two columns. It formats what its controller gives it and reports clicks: prices and volumes to the host,
// the click-to-quote button and the switch to the controller. Main thread only.
class TradingOfBuySell_MiniView : public QWidget {
public:
    static constexpr int kHeaderHeight = 55;
    static constexpr int kBarHeight = 20;
    static constexpr int kRowHeight = 20;
    static constexpr int kContentHeight = kHeaderHeight + kBarHeight + DepthRows::kRows * kRowHeight;
    static constexpr int kColumnWidth = 175;
    static constexpr int kColumnWidthEnglish = 185;
    // The narrowest a column gets when the panel is narrower than its columns: the longest price and volume
    // of a level still fit side by side.
    static constexpr int kMinColumnWidth = 150;

    explicit TradingOfBuySell_MiniView(TradingQuoteRights rights, QWidget* parent = nullptr);
    ~TradingOfBuySell_MiniView() override;

    // The host (`delegate`): a clicked price or volume with both values of the level.
    void setPickHandler(std::function<void(const DepthRows::Click& click, const std::string& code)> handler) {
        m_onPick = std::move(handler);
    }
    // The controller (`delegate1`): the click-to-quote button, and the switch (true: ten levels now).
    void setRefreshHandler(std::function<void()> handler) { m_onRefresh = std::move(handler); }
    void setLevelsHandler(std::function<void(bool tenLevels)> handler) { m_onLevels = std::move(handler); }

    void showL5L1L10Data(const std::shared_ptr<const QuoteSnapshot>& quote);
    void removeDataSource();
    // The ticket holds no stock; `market` 1 is Hong Kong, which keeps the column choice.
    void removeDataSourceWithMarket(int32_t market);
    void onItemChangeWithStockCode(const std::string& code);
    void showVQPower(int32_t count);
    void isShowDelectReflashAction(bool show);
    void ShowRefreshTime();
    void chooseButtonAction();
    void selectPriceButtonAction();
    void didClickAtRow(int64_t row, const std::string& identifier, bool isPrice);

    const std::vector<BuyOrSellBean>& dataSource() const { return m_dataSource; }
    const std::shared_ptr<const QuoteSnapshot>& saveData() const { return m_saveData; }
    bool isChang() const { return m_isChang; }
    bool isDang10() const { return m_isDang10; }
    int columnCount() const { return m_isDang10 ? 2 : 1; }
    XQButton* selectPriceButton() const { return m_selectPriceButton; }
    QToolButton* chooseButton() const { return m_chooseButton; }
    // The header's texts, drawn by the panel itself.
    const DrawnCaptions::Text* nominalPriceTextField() const { return &m_texts.at(m_nominal); }
    const DrawnCaptions::Text* chgPerTextField() const { return &m_texts.at(m_chgPer); }
    const DrawnCaptions::Text* chgTextField() const { return &m_texts.at(m_chg); }
    const DrawnCaptions::Text* buySellChaNumber() const { return &m_texts.at(m_stepNumber); }
    const DrawnCaptions::Text* reflshDateTime() const { return &m_texts.at(m_refreshTime); }
    const DrawnCaptions& headerTexts() const { return m_texts; }
    // The bar of the asks' share under the header, drawn by the panel: the share, and where it is drawn.
    float askShare() const { return m_askShare; }
    QRect shareBarRect() const { return QRect(0, kHeaderHeight, width(), kBarHeight); }
    // Row `row` (0 to 9) of column 0 or 1.
    TradingOfBuySell_MiniViewCell* cell(int column, int row) const;
    int columnWidth() const;
    // The width the columns are laid out at: columnWidth(), or less when the panel is narrower than its
    // columns (the trading window's order column gives it the rest beside the ticket), never below
    // kMinColumnWidth.
    int shownColumnWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void initColumn();
    void reloadData();
    void layoutControls();
    void setHeaderColor(const QColor& color);
    // Sets the text and fits the width to it, as a label's adjustSize did.
    void setFittedText(size_t text, const QString& value);
    void showAskShare(float share, const QColor& color);
    TradingOfBuySell_MiniViewCell* shownCellAt(const QPoint& at) const;

    const TradingQuoteRights m_rights;
    std::vector<BuyOrSellBean> m_dataSource;
    std::shared_ptr<const QuoteSnapshot> m_saveData;
    bool m_isChang = false;
    bool m_isDang10 = false;
    bool m_isShowDelectReflash = false;

    // The header's texts that only show a text: drawn by the panel rather than a label each.
    DrawnCaptions m_texts{*this};
    size_t m_nominal = 0;
    size_t m_refreshTime = 0;
    size_t m_chgPer = 0;
    size_t m_chg = 0;
    size_t m_stepCaption = 0;
    size_t m_stepNumber = 0;
    XQButton* m_selectPriceButton = nullptr;
    // The share bar: the bids' colour behind, the asks' share from the left (as KQPercent_view fills it).
    QColor m_barBackColor;
    QColor m_askShareColor;
    float m_askShare = 0;
    QToolButton* m_chooseButton = nullptr;
    // Drawn by the panel itself rather than as a widget each.
    std::array<std::array<std::unique_ptr<TradingOfBuySell_MiniViewCell>, DepthRows::kRows>, 2> m_cells;
    // The cell that took the last press, which takes its release.
    TradingOfBuySell_MiniViewCell* m_pressedCell = nullptr;

    std::function<void(const DepthRows::Click&, const std::string&)> m_onPick;
    std::function<void()> m_onRefresh;
    std::function<void(bool)> m_onLevels;
};

}  // namespace kq
