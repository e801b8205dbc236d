#pragma once

#include "features/brokerqueue/core/DalishiBlockTexts.h"
#include "features/brokerqueue/core/DalishiPanelFeed.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace kq {

class AppUser;
class KQShareButton;
class StockBaseInfroManager;

// The title bar of a broker-queue panel: the name and display code of its security, a one-line price summary
// while the chart covers the blocks, a stock search field, the grey-market venue button with its menu, the
// delayed-quote notice, the share button and the chart's pin button. It reports the user's choices to the
// panel and leaves every change of security to it. The share button shows in the public edition only; hidden,
// it keeps its place, so the buttons left of it never move.
class KQDalishiTitleView : public QWidget {
public:
    static constexpr int kHeight = 25;
    static constexpr int kButtonSide = 15;
    static constexpr int kSpacing = 8;
    static constexpr int kSearchWidth = 124;
    static constexpr int kSearchHeight = 20;
    static constexpr int kNameLeft = 28;
    static constexpr int kVenueIconSide = 16;
    static constexpr std::string_view kShareImage = "DaliCity_share";

    struct Delegate {
        std::function<void(const std::string& code)> didSelectStockCode;
        std::function<void()> showKline;
        std::function<void()> hideKline;
        std::function<void(QAbstractButton* pin)> dingKline;
        std::function<void()> openLV2;
    };
    // The shell's stock search field: `chosen` hears the picked code and its name.
    struct SearchField {
        QWidget* view = nullptr;  // adopted by the bar
        std::function<void()> clear;
    };
    using SearchFieldMaker = std::function<SearchField(
        std::function<void(const std::string& code, const std::string& name)> chosen)>;

    // The name beside the code comes from `securities`, which outlives the bar; the share button shows for
    // `user`'s edition; `searchField` makes the search field (none: a plain field that takes a typed code as
    // it stands).
    KQDalishiTitleView(const StockBaseInfroManager& securities, const AppUser& user,
                       const SearchFieldMaker& searchField, QWidget* parent = nullptr);

    void setDelegate(Delegate delegate) { m_delegate = std::move(delegate); }
    void onItemChangeWithStockCode(const std::string& code);
    void setReportData(const DalishiQuote& quote);
    void showPriceView(bool show);
    void showAnPanInfo(const DalishiPanelFeed::Anpan& anpan, const std::string& code);
    // The notice shows while the user's Hong Kong data is delayed.
    void authorityChanged(bool delayed);
    // A pick of the search field: a Hong Kong code names the bar and the window first.
    void getChooseStockBaseInfor(const std::string& code, const std::string& name);

    QLabel* stockNameTextField() const { return m_name; }
    QLabel* priceTextField() const { return m_price; }
    QAbstractButton* delayButton() const;
    QToolButton* dangweiButton() const { return m_venue; }
    QAbstractButton* klineButton() const;
    KQShareButton* shareButton() const { return m_share; }
    QWidget* searchField() const { return m_search.view; }
    QMenu* venueMenu() const { return m_menu.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void layoutSubViews();

    const StockBaseInfroManager& m_securities;
    Delegate m_delegate;
    SearchField m_search;
    QLabel* m_name;
    QLabel* m_price;
    QToolButton* m_delay;
    QToolButton* m_venue;
    QToolButton* m_kline;
    KQShareButton* m_share;
    std::unique_ptr<QMenu> m_menu;
};

}  // namespace kq
